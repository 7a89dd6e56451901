#!/bin/bash
# Fails when an include crosses the project's layers the wrong way:
# - shared/ never includes a program; shared/core, shared/writers and
#   shared/report include no widget layer (ui/) and no Qt widget headers;
# - the front desk and the maintenance tool never include each other;
# - in the front desk only desk/ (the main window and its handlers) reaches
#   into the other subsystems; common/ includes no other front-desk folder;
# - shared and front-desk files name the layer of every project include
#   ("core/…", "ui/…", "desk/…"), never a bare or relative path.
set -uo pipefail
ROOT=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$ROOT"

DESK_FOLDERS="startup|desk|masterdata|cash|reports|export|admin|admission|common"
failed=0

# Prints every project include of the files under DIR as "file:line:target".
includes() {
    grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$1" 2>/dev/null |
        sed -E 's/^([^:]+:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1:\2/'
}

# Reports the includes of DIR whose target matches the extended regex PATTERN.
forbid() {
    local dir=$1 pattern=$2 why=$3 hits
    hits=$(includes "$dir" | P="$pattern" awk -F: '$3 ~ ENVIRON["P"]')
    if [ -n "$hits" ]; then
        echo "check-layers: $why:"
        echo "$hits" | sed 's/^/  /'
        failed=1
    fi
}

forbid_qt() {
    local dir=$1 pattern=$2 why=$3 hits
    hits=$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($pattern)" "$dir" 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "check-layers: $why:"
        echo "$hits" | sed 's/^/  /'
        failed=1
    fi
}

for layer in core writers report; do
    [ -d "shared/$layer" ] || continue
    forbid "shared/$layer" '^ui/' "shared/$layer includes the widget layer"
    forbid_qt "shared/$layer" 'QtWidgets|QWidget|QDialog|QApplication|QAbstractButton|QLabel|QLineEdit|QTableView|QMessageBox|QFileDialog|QPrintDialog|QPrintPreview' \
        "shared/$layer includes Qt widgets"
done
forbid_qt shared/core 'QtGui|QGuiApplication|QScreen|QPainter|QPrinter|QImage|QPixmap|QColor|QFont|QClipboard' \
    "shared/core includes Qt Gui or printing"
forbid shared "^($DESK_FOLDERS|maintenance)/" "shared includes a program"
forbid maintenance "^($DESK_FOLDERS)/" "the maintenance tool includes the front desk"
forbid frontdesk "^maintenance/" "the front desk includes the maintenance tool"
for dir in frontdesk/*/; do
    folder=$(basename "$dir")
    case $folder in
    desk) ;;
    common) forbid "$dir" '^(startup|desk|masterdata|cash|reports|export|admin|admission)/' \
        "frontdesk/common includes another front-desk folder" ;;
    *) forbid "$dir" '^desk/' "frontdesk/$folder includes the desk (only the main window reaches out)" ;;
    esac
done
forbid shared '^([^/]*|\.\..*)$' "shared names no layer in an include"
forbid frontdesk '^([^/]*|\.\..*)$' "the front desk names no layer in an include"
forbid maintenance '^\.\.' "the maintenance tool includes by a relative path"

if [ "$failed" -ne 0 ]; then
    echo "check-layers: FAILED"
    exit 1
fi
echo "check-layers: layers kept"
