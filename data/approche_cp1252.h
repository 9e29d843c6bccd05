#pragma once
// Noms venus d'ailleurs (listes de l'établissement) rapprochés de ce que Windows-1252 peut garder.
#include <QString>

// Vrai si Windows-1252 a ce caractère.
bool dans_cp1252(char32_t u);
// Texte que Windows-1252 peut garder sans "?" là où une lettre peut perdre son accent ("Nguyễn" → "Nguyên",
// "Łukasz" → "Lukasz", "Adébáyọ̀" → "Adébáyo") ; les autres caractères absents de Windows-1252 deviennent "?", un
// par caractère, et un accent qui ne peut se garder disparaît.
QString approcher_cp1252(const QString& texte);
