#pragma once
// Aides des tests des fichiers : une opération menée dans un processus fils, sous des limites que le test
// lui-même ne doit pas subir (taille de fichier, droits d'un simple utilisateur, délai).
#include <QString>
#include <functional>

struct ConditionsFils {
    qint64 taille_fichier_max = -1; // RLIMIT_FSIZE du fils ; -1 : inchangée
    bool ignorer_SIGXFSZ = false;
    bool sans_droits_root = false; // root passe outre les droits : le fils prend l'identité de nobody
    int delai_s = 20;              // un fils bloqué (tube nommé…) est arrêté par SIGALRM
};

struct ResultatFils {
    bool termine = false; // sorti normalement, ni tué ni bloqué
    int signal = 0;       // signal qui l'a tué, le cas échéant
    QString texte;        // ce que `travail` a rendu
};

// Vrai là où les processus fils et les limites POSIX existent.
bool processus_fils_disponibles();

// Lance `travail` dans un processus fils et rapporte le texte qu'il rend.
ResultatFils dans_un_processus_fils(const std::function<QString()>& travail, const ConditionsFils& conditions);

// Chemin tel que les messages le montrent.
QString chemin_montre(const QString& chemin);
