#!/bin/sh
# Lance un test sur un vrai serveur X : celui de $DISPLAY, ou un Xvfb à lui seul quand il n'y a pas d'écran
# (ctest lancé à la main). Là, l'ouverture d'une boîte déplace le focus comme sur le bureau d'un enseignant.
if [ -n "$DISPLAY" ]; then
    exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" "$@"
