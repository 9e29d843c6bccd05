# Installation et paquet Debian (cpack -G DEB dans build/).
# Chaque édition s'installe dans son propre dossier avec ses fichiers, puisque le programme lit ses fichiers
# dans le dossier de l'exécutable ; /usr/bin n'en reçoit qu'un lien. Une édition de plus = un appel de plus
# à installer_edition.

set(DOSSIER_PAQUET ${CMAKE_SOURCE_DIR}/paquet)

function(installer_edition edition programme sortie)
    set(dossier lib/outil-de-suivi/${edition})
    install(TARGETS ${programme} RUNTIME DESTINATION ${dossier})
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/editions/commun/ ${CMAKE_SOURCE_DIR}/editions/${edition}/
            DESTINATION ${dossier})
    # Modèles du planning des rotations et de la fiche, zippés par la construction à partir de leurs parties XML.
    install(FILES ${sortie}/modele_planning.docx ${sortie}/Modele_fiche.docx DESTINATION ${dossier})
    install(CODE "
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
        file(CREATE_LINK ../${dossier}/${programme} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${programme}\" SYMBOLIC)")
    install(FILES ${DOSSIER_PAQUET}/${programme}.desktop DESTINATION share/applications)
endfunction()

installer_edition(dore suivi-dore ${CMAKE_BINARY_DIR}/bin)
installer_edition(sen suivi-sen ${DOSSIER_SEN})
install(FILES ${DOSSIER_PAQUET}/outil-de-suivi.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${DOSSIER_PAQUET}/outil-de-suivi.xml DESTINATION share/mime/packages)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME outil-de-suivi)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Outil de suivi <outil-de-suivi@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Suivi des compétences des élèves de Bac Pro (classes, TP, notation)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# Paquets Debian 12 dont le programme se sert : Qt (dont le greffon d'affichage), les polices des
# impressions, les bibliothèques des documents .docx (zip et XML) et des classeurs .xlsx ; les traductions françaises des boîtes standard et l'ouverture du guide par le navigateur
# sont conseillées.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), qt6-qpa-plugins, fonts-liberation2, libzip4, libpugixml1v5, libxlsxwriter4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
include(CPack)

# Le paquet est refait dans un dossier à part, puis sa liste de fichiers et ses entrées de menu relues.
find_program(VALIDER_DESKTOP desktop-file-validate)
add_test(NAME test_paquet
    COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
            -DSORTIE=${CMAKE_BINARY_DIR}/test_paquet -DEDITIONS=${CMAKE_SOURCE_DIR}/editions
            -DVALIDER_DESKTOP=${VALIDER_DESKTOP} -P ${DOSSIER_PAQUET}/verifier_paquet.cmake)
set_tests_properties(test_paquet PROPERTIES TIMEOUT 300)

# Captures d'écran du guide : hors de la construction ordinaire, lancées par scripts/captures.sh.
add_executable(captures EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/outils/captures/captures.cpp)
target_link_libraries(captures PRIVATE outils_test)
add_dependencies(captures fichiers_dore fichiers_sen)
