#pragma once

class QMenuBar;

// Chaque menu et chaque commande de la barre reçoit une lettre soulignée (Alt+F pour "Fichier"…), sans changer ce
// que son texte dit : l'initiale d'un mot libre dans son menu, sinon une autre lettre libre. Une commande qui a
// déjà sa touche (Ctrl+Z) n'en reçoit pas. Les menus ajoutés plus
// tard (par un sous-système) en reçoivent aussi.
void garder_raccourcis_menus(QMenuBar* barre);
