#pragma once
// Arrêts au milieu des écritures : chaque opération qui écrit (enregistrer, enregistrer sous avec la rotation des
// versions gardées, copie de récupération écrite, reprise ou effacée, verrou pris, repris, forcé ou rendu) est jouée
// une fois pour compter ses appels au système de fichiers (point_ecriture), puis une fois par appel k dans un
// processus à part arrêté net juste avant le k-ième. Après chaque arrêt, un programme relancé doit retrouver le
// travail : l'ancien fichier ou le nouveau entier, la copie de récupération entière ou absente avec ses données
// ailleurs, un verrou laissé seulement là où il se reprend sans question.
#include <QStringList>
#include <functional>

struct BilanPoints {
    QString operation;
    QStringList appels; // les points d'écriture de l'opération, dans l'ordre
    int essais = 0;     // arrêts essayés (un par point, et un juste après la fin)
    QStringList pertes; // ce qui a été perdu ou laissé irrécupérable, par arrêt
    QStringList restes; // fichiers laissés sans rien perdre (provisoires), par arrêt
    // Arrêts après lesquels le verrou ne se reprend qu'une fois la marque de reprise vieille de dix secondes : d'ici
    // là, le fichier s'ouvre sans verrou.
    QStringList attentes;
};

QStringList operations_ecrivantes();

// Dans le processus enfant : prépare l'opération dans `dossier`, s'arrête net au point `k` (0 : aucun arrêt ; les
// points rencontrés sont écrits dans `dossier`/points), puis sort sans rien rendre ni effacer, comme un arrêt.
[[noreturn]] void jouer_point_de_crash(const QString& operation, int k, const QString& dossier);

// Dans le processus parent : chaque arrêt de l'opération, joué par `programme` (lancé avec --crash), vérifié après
// une relance ici. `journal` reçoit l'avancement.
BilanPoints essayer_points_de_crash(const QString& programme, const QString& operation, const QString& racine,
                                    const std::function<void(const QString&)>& journal = {});
