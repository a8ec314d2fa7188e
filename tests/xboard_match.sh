#!/usr/bin/env bash
# XBoard plays the program against Fairy-Max. Both games start from a loaded
# opening in which White mates in two, beginning by taking the rook on h8 with
# a pawn that becomes a queen. The program plays White in the first game and
# Black in the second, so its own promotion (sent without a letter) and
# Fairy-Max's (sent as g7h8q) each cross the GUI once; a dropped or an illegal
# move would end a game otherwise than by checkmate, or not at all.
set -euo pipefail
program=$1
source "$(dirname "$0")/xboard_gui.sh"
printf '[Event "Promotion mate"]\n\n1. h4 g5 2. hxg5 Bg7 3. g6 Be5 4. a3 Bd6 5. g7 Nh6 *\n' >opening.pgn
RunXBoard -fcp "$program xboard" -scp /usr/games/fairymax -mg 2 -lgf opening.pgn
[ "$(count '[White "Corvalt"]')" = 1 ] && [ "$(count '[Black "Corvalt"]')" = 1 ] &&
  [ "$(count '[Result "1-0"]')" = 2 ] && [ "$(count 'gxh8=Q+')" = 2 ] &&
  [ "$(count '{Xboard adjudication: Checkmate} 1-0')" = 2 ]
