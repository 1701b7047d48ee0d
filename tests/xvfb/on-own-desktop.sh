#!/usr/bin/env bash
# Runs a display test program on a desktop of its own: an X server of its own
# (on-own-display.sh) whose windows openbox manages (with-window-manager.sh),
# and ends with the program's status. KD_DESKTOP gives the desktop's size and,
# after an @, the dots per inch of Qt's fonts, as 1024x768@144; unset, the
# desktop is 1280x1024 at the normal font size. Listing the program's tests
# (--gtest_list_tests) needs no display: it runs without one.
# Usage: on-own-desktop.sh PROGRAM [argument...]
set -u
here=$(dirname "$0")
for argument in "$@"; do
  [[ $argument == --gtest_list_tests ]] && exec "$@"
done
desktop=${KD_DESKTOP:-1280x1024}
font=()
[[ $desktop == *@* ]] && font=(env "QT_FONT_DPI=${desktop#*@}")
exec bash "$here/on-own-display.sh" "${desktop%@*}" "${font[@]}" bash "$here/with-window-manager.sh" "$@"
