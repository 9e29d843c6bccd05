# Construit le paquet Debian dans SORTIE et vérifie ce que `dpkg-deb -c` en liste : chaque programme, un lien
# vers lui dans /usr/bin, tous les fichiers de son édition à côté de lui, son entrée de menu, l'icône et les
# types de fichiers.
file(REMOVE_RECURSE ${SORTIE})
execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${SORTIE} RESULT_VARIABLE r OUTPUT_VARIABLE sortie
                ERROR_VARIABLE sortie)
if(NOT r EQUAL 0)
    message(FATAL_ERROR "cpack a échoué :\n${sortie}")
endif()
file(GLOB paquets ${SORTIE}/*.deb)
list(LENGTH paquets n)
if(NOT n EQUAL 1)
    message(FATAL_ERROR "un seul paquet .deb attendu, trouvé : ${paquets}")
endif()
execute_process(COMMAND dpkg-deb -c ${paquets} RESULT_VARIABLE r OUTPUT_VARIABLE liste)
if(NOT r EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -c a échoué sur ${paquets}")
endif()

set(attendus
    "./usr/share/icons/hicolor/scalable/apps/outil-de-suivi.svg"
    "./usr/share/mime/packages/outil-de-suivi.xml"
    "./usr/lib/outil-de-suivi/dore/modele_planning.docx"
    "./usr/lib/outil-de-suivi/dore/Modele_fiche.docx")
set(manquants)
# Éditions livrées : dossier des fichiers et nom du programme.
foreach(edition_programme "dore;suivi-dore")
    list(GET edition_programme 0 edition)
    list(GET edition_programme 1 programme)
    set(dossier ./usr/lib/outil-de-suivi/${edition})
    list(APPEND attendus "${dossier}/${programme}" "./usr/share/applications/${programme}.desktop")
    file(GLOB_RECURSE fichiers RELATIVE ${EDITIONS}/${edition} ${EDITIONS}/${edition}/*)
    list(LENGTH fichiers nb)
    if(nb LESS 3)
        message(FATAL_ERROR "édition ${edition} : fichiers introuvables dans ${EDITIONS}/${edition}")
    endif()
    foreach(f ${fichiers})
        list(APPEND attendus "${dossier}/${f}")
    endforeach()
    if(NOT liste MATCHES "\\./usr/bin/${programme} -> \\.\\./lib/outil-de-suivi/${edition}/${programme}\n")
        list(APPEND manquants "./usr/bin/${programme} (lien vers le programme)")
    endif()
    # Le programme doit être exécutable.
    if(NOT liste MATCHES "-rwxr-xr-x [^\n]* \\./usr/lib/outil-de-suivi/${edition}/${programme}\n")
        list(APPEND manquants "${dossier}/${programme} exécutable")
    endif()
endforeach()
foreach(a ${attendus})
    string(FIND "${liste}" " ${a}\n" pos)
    if(pos EQUAL -1)
        list(APPEND manquants "${a}")
    endif()
endforeach()
if(manquants)
    string(REPLACE ";" "\n  " manquants "${manquants}")
    message(FATAL_ERROR "absents du paquet :\n  ${manquants}\nliste :\n${liste}")
endif()
message(STATUS "paquet ${paquets} complet")
