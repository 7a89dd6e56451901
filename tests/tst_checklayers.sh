#!/bin/bash
# The layering check against small scratch trees: each forbidden include must
# fail the check on its own, the allowed ones pass together, and the real tree
# passes. Usage: tst_checklayers.sh SOURCE_DIR
set -uo pipefail
SRC=$(cd "$1" && pwd)
CHECK="$SRC/scripts/check-layers.sh"
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
failures=0

# A scratch tree holding one file per "path|include line" argument.
tree() {
    local dir case path line
    dir=$(mktemp -d "$SCRATCH/tree.XXXX")
    for case in "$@"; do
        path=${case%%|*}
        line=${case#*|}
        mkdir -p "$dir/$(dirname "$path")"
        printf '%s\n' "$line" >>"$dir/$path"
    done
    echo "$dir"
}

forbidden=(
    'shared/core/a.cpp|#include "ui/b.h"'
    'shared/core/a.cpp|#include <ui/b.h>'
    'shared/core/a.cpp|#  include "report/b.h"'
    'shared/core/a.cpp|#include "writers/b.h"'
    'shared/core/a.cpp|#include <QWidget>'
    'shared/core/a.cpp|#include <QPainter>'
    'shared/core/a.cpp|#include "b.h"'
    'shared/core/a.cpp|#include "../ui/b.h"'
    'shared/writers/a.cpp|#include "ui/b.h"'
    'shared/writers/a.cpp|#include "report/b.h"'
    'shared/writers/a.h|#include <QDialog>'
    'shared/report/a.cpp|#include "writers/b.h"'
    'shared/report/a.cpp|#include <QtWidgets/QLabel>'
    'shared/ui/a.cpp|#include "writers/b.h"'
    'shared/ui/a.cpp|#include "common/b.h"'
    'shared/ui/a.cpp|#include <desk/mainwindow.h>'
    'maintenance/a.cpp|#include "common/runstate.h"'
    'maintenance/a.cpp|#include <startup/startupwindows.h>'
    'maintenance/a.cpp|#include "../shared/core/b.h"'
    'frontdesk/common/a.cpp|#include "cash/cashwindows.h"'
    'frontdesk/common/a.h|#include <startup/startupwindows.h>'
    'frontdesk/cash/a.cpp|#include "reports/perioddialogs.h"'
    'frontdesk/cash/a.cpp|#include <reports/perioddialogs.h>'
    'frontdesk/cash/a.cpp|#include "desk/mainwindow.h"'
    'frontdesk/cash/a.cpp|#include "b.h"'
    'frontdesk/admin/a.cpp|#include "maintenance/updmainwindow.h"'
    'frontdesk/desk/a.cpp|#include "startup/backupstore.h"'
    'frontdesk/desk/a.cpp|#include "masterdata/guestimportstore.h"'
    'frontdesk/main.cpp|#include "desk/guestpage.h"'
    'frontdesk/main.cpp|#include "startup/splash.h"'
)
for case in "${forbidden[@]}"; do
    dir=$(tree "$case")
    if output=$("$CHECK" "$dir" 2>&1); then
        echo "FAIL: the check let through ${case%%|*}: ${case#*|}"
        failures=$((failures + 1))
    elif ! grep -qF "${case%%|*}:1:" <<<"$output"; then
        echo "FAIL: the check failed ${case%%|*}: ${case#*|} without naming it:"
        echo "$output"
        failures=$((failures + 1))
    fi
done

allowed=(
    'shared/core/a.cpp|#include "core/b.h"'
    'shared/core/a.cpp|#include <QString>'
    'shared/report/a.cpp|#include "core/b.h"'
    'shared/report/a.cpp|#include <QPainter>'
    'shared/writers/a.cpp|#include "core/b.h"'
    'shared/ui/a.cpp|#include "core/b.h"'
    'shared/ui/a.cpp|#include "report/b.h"'
    'shared/ui/a.cpp|#include <QWidget>'
    'maintenance/a.cpp|#include "a.h"'
    'maintenance/a.cpp|#include "ui/b.h"'
    'maintenance/a.cpp|#include <Qsci/qsciscintilla.h>'
    'frontdesk/common/a.cpp|#include "core/b.h"'
    'frontdesk/common/a.cpp|#include "common/b.h"'
    'frontdesk/cash/a.cpp|#include "common/runstate.h"'
    'frontdesk/cash/a.cpp|#include "cash/cashstore.h"'
    'frontdesk/cash/a.cpp|#include "reports/reportswindows.h"'
    'frontdesk/cash/a.cpp|#include <export/exportwindows.h>'
    'frontdesk/desk/a.cpp|#include "desk/b.h"'
    'frontdesk/desk/a.cpp|#include "startup/startupwindows.h"'
    'frontdesk/startup/a.cpp|#include <minizip/zip.h>'
    'frontdesk/main.cpp|#include "desk/mainwindow.h"'
    'frontdesk/main.cpp|#include "startup/startupwindows.h"'
)
dir=$(tree "${allowed[@]}")
if ! output=$("$CHECK" "$dir" 2>&1); then
    echo "FAIL: the check refused allowed includes:"
    echo "$output"
    failures=$((failures + 1))
fi

if ! output=$("$CHECK" "$SRC" 2>&1); then
    echo "FAIL: the project's own tree does not pass:"
    echo "$output"
    failures=$((failures + 1))
fi

echo "${#forbidden[@]} forbidden includes, the allowed tree and the real tree checked; $failures failures"
[ "$failures" -eq 0 ]
