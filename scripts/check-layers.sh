#!/bin/bash
# Fails when an include, "…" or <…>, crosses the project's layers the wrong way.
# The rule, folder by folder (a file may always include its own folder):
#
#   shared/core            nothing else of the project; no Qt widgets, Gui or printing
#   shared/report          core; no Qt widgets
#   shared/writers         core; no Qt widgets
#   shared/ui              core, report
#   maintenance/           every shared layer; never the front desk
#   frontdesk/common       every shared layer; no other front-desk folder
#   frontdesk/<subsystem>  every shared layer, common, and of another subsystem
#                          only its face, <subsystem>/<subsystem>windows.h
#                          (startup, masterdata, cash, reports, export, admin,
#                          admission)
#   frontdesk/desk         as a subsystem; it has no face: only main.cpp
#   frontdesk/main.cpp     shared, common, the faces and desk/mainwindow.h
#
# Shared and front-desk files name the layer of every project include
# ("core/…", "ui/…", "cash/…"), never a bare or relative path; the maintenance
# tool includes its own files by bare name, never by a relative path.
#
# Usage: check-layers.sh [ROOT]; ROOT defaults to the checkout.
set -uo pipefail
ROOT=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$ROOT" || exit 2

DIRS=()
for dir in shared frontdesk maintenance; do
    [ -d "$dir" ] && DIRS+=("$dir")
done
[ ${#DIRS[@]} -gt 0 ] || {
    echo "check-layers: nothing to check under $ROOT"
    exit 2
}

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${DIRS[@]}" |
    awk '
BEGIN {
    split("core report writers ui", list, " ")
    for (i in list) shared[list[i]] = 1
    split("startup masterdata cash reports export admin admission", list, " ")
    for (i in list) subsystem[list[i]] = 1
    split("common desk", list, " ")
    for (i in list) deskfolder[list[i]] = 1
    for (s in subsystem) deskfolder[s] = 1
    split("core", list, " "); for (i in list) allowed["core", list[i]] = 1
    split("core", list, " "); for (i in list) allowed["report", list[i]] = 1
    split("core", list, " "); for (i in list) allowed["writers", list[i]] = 1
    split("core report", list, " "); for (i in list) allowed["ui", list[i]] = 1
    widgets = "^(QtWidgets|QWidget|QDialog|QApplication|QAbstractButton|QLabel|QLineEdit|QTableView|QMessageBox|QFileDialog|QPrintDialog|QPrintPreview)"
    gui = "^(QtGui|QGuiApplication|QScreen|QPainter|QPrinter|QImage|QPixmap|QColor|QFont|QClipboard)"
    failed = 0
}
function refuse(why) {
    printf "check-layers: %s\n  %s:%s: %s\n", why, file, line, text
    failed = 1
}
{
    split($0, field, ":")
    file = field[1]
    line = field[2]
    text = $0
    sub(/^[^:]*:[^:]*:/, "", text)
    sub(/^[[:space:]]+/, "", text)
    if (match(text, /include[[:space:]]*"[^"]*"/)) {
        form = "quote"
        target = substr(text, RSTART, RLENGTH)
        sub(/^include[[:space:]]*"/, "", target)
        sub(/"$/, "", target)
    } else if (match(text, /include[[:space:]]*<[^>]*>/)) {
        form = "angle"
        target = substr(text, RSTART, RLENGTH)
        sub(/^include[[:space:]]*</, "", target)
        sub(/>$/, "", target)
    } else {
        next
    }
    n = split(file, part, "/")
    if (part[1] == "shared") {
        from = part[2]; program = "shared"
    } else if (part[1] == "frontdesk") {
        from = (n == 2) ? "main" : part[2]; program = "frontdesk"
    } else {
        from = "maintenance"; program = "maintenance"
    }
    slash = index(target, "/")
    layer = slash ? substr(target, 1, slash - 1) : ""

    if (target ~ /(^|\/)\.\.(\/|$)/) { refuse("an include by a relative path"); next }
    if (program == "shared" && from != "ui" && form == "angle" && target ~ widgets) {
        refuse("shared/" from " includes Qt widgets"); next
    }
    if (program == "shared" && from == "core" && form == "angle" && target ~ gui) {
        refuse("shared/core includes Qt Gui or printing"); next
    }
    if (layer == "shared" || layer == "frontdesk" || layer == "maintenance" || layer == "tests") {
        refuse("an include names a top folder instead of a layer"); next
    }
    project = (layer in shared) || (layer in deskfolder)
    if (!project) {
        if (form == "quote" && program != "maintenance")
            refuse(program " names no layer in an include")
        next
    }
    if (program == "shared") {
        if (layer in deskfolder) refuse("shared includes a program")
        else if (layer != from && !((from, layer) in allowed))
            refuse("shared/" from " includes shared/" layer)
        next
    }
    if (layer in shared)
        next
    if (program == "maintenance") { refuse("the maintenance tool includes the front desk"); next }
    if (layer == from)
        next
    if (from == "common") { refuse("frontdesk/common includes another front-desk folder"); next }
    if (layer == "common")
        next
    if (layer == "desk") {
        if (!(from == "main" && target == "desk/mainwindow.h"))
            refuse("frontdesk/" from " includes the desk (only main.cpp opens the main window)")
        next
    }
    if (target != layer "/" layer "windows.h")
        refuse("frontdesk/" from " includes " target " (another subsystem is reached only through " layer "/" layer "windows.h)")
}
END { exit failed }
'
status=$?
if [ "$status" -ne 0 ]; then
    echo "check-layers: FAILED"
    exit 1
fi
echo "check-layers: layers kept"
