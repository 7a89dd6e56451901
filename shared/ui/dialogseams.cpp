/*
 * Provides the desk's file dialogs, web and file opening, sounds and mail hand-off. Each default
 * lives in a function-local static Seam, and the public wrappers call only through their seam, so
 * the Scripted and Recorded test classes can answer in the defaults' place. The file dialog is
 * Qt's QFileDialog with Hungarian date and kind columns. Sounds come from canberra-gtk-play, with
 * a beep as fallback. Mail goes to xdg-email after xdg-mime has been asked for a mail handler.
 */
#include "ui/dialogseams.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The file list's date and kind as the desk writes them: Qt's own file
// list takes the date from the machine's locale ("13 Dec") and has no
// Hungarian word for a folder.
class HungarianFileColumns : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only the display text of columns 2 and 3 of a QFileSystemModel is rewritten; every other
        // role and column passes through.
        if (role != Qt::DisplayRole || !files || index.column() < 2 || index.column() > 3)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        // Column 3 shows the modification time as year.month.day and a 24-hour hour:minute, each
        // part zero-padded.
        if (index.column() == 3)
            return files->lastModified(file).toString(QStringLiteral("yyyy.MM.dd hh:mm"));
        // In column 2 folders read "Mappa", and files keep the model's own kind text.
        return files->isDir(file) ? QStringLiteral("Mappa") : QIdentityProxyModel::data(index, role);
    }
};

QString ShowFileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(request.owner, request.caption, request.path, request.filter);
    // The dialog owns the proxy and frees it with itself.
    dialog.setProxyModel(new HungarianFileColumns(&dialog));
    switch (request.kind) {
    case FileDialogKind::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogKind::Directory:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    case FileDialogKind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        // For Save the path is the proposed name, so selecting it fills in both its folder and its
        // file name.
        if (!request.path.isEmpty())
            dialog.selectFile(request.path);
        break;
    }
    // Cancelling, or accepting with nothing selected, gives empty text; only the first selected
    // path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool OpenWithDesktop(const QString& url)
{
    // Blank input returns false without asking the desktop. Relative input is resolved against the
    // current directory, and ambiguous input is taken as a local file.
    if (url.trimmed().isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromUserInput(url, QDir::currentPath(), QUrl::AssumeLocalFile));
}

void PlayThemeSound(const SoundKind& kind)
{
    const QString player = QStandardPaths::findExecutable(QStringLiteral("canberra-gtk-play"));
    // Hand maps to the theme's error sound and any other kind to its warning sound.
    const QString id =
        kind == SoundKind::Hand ? QStringLiteral("dialog-error") : QStringLiteral("dialog-warning");
    // The player runs detached, so nothing waits for the sound; a missing player or a failed start
    // beeps instead.
    if (player.isEmpty() || !QProcess::startDetached(player, {QStringLiteral("-i"), id}))
        QApplication::beep();
}

// The desktop's answer for mail links; when it cannot be asked, a mail
// program is taken to be there.
bool HasMailProgram()
{
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (mime.isEmpty())
        return true;
    QProcess query;
    query.start(mime, {QStringLiteral("query"), QStringLiteral("default"),
                       QStringLiteral("x-scheme-handler/mailto")});
    // A query that does not finish within 5 seconds also counts as a mail program being there;
    // empty output means no handler is set.
    if (!query.waitForFinished(5000))
        return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

int StartMailProgram(const MailRequest& mail)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    // Both xdg-email and a mail handler are required; otherwise -1 is returned without starting
    // anything.
    if (program.isEmpty() || !HasMailProgram())
        return -1;
    // An empty subject or body is left out, and each attachment gets its own --attach.
    QStringList arguments{QStringLiteral("--utf8")};
    if (!mail.subject.isEmpty())
        arguments << QStringLiteral("--subject") << mail.subject;
    if (!mail.body.isEmpty())
        arguments << QStringLiteral("--body") << mail.body;
    for (const QString& file : mail.attachments)
        arguments << QStringLiteral("--attach") << file;
    return QProcess::startDetached(program, arguments) ? 0 : -1;
}

} // namespace

Seam<QString(const FileDialogRequest&)>& FileDialogSeam()
{
    // Built on first use and shared by every later call, so a test seam installed on it affects
    // all callers.
    static Seam<QString(const FileDialogRequest&)> seam(ShowFileDialog);
    return seam;
}

Seam<bool(const QString&)>& OpenUrlSeam()
{
    static Seam<bool(const QString&)> seam(OpenWithDesktop);
    return seam;
}

Seam<void(const SoundKind&)>& SoundSeam()
{
    static Seam<void(const SoundKind&)> seam(PlayThemeSound);
    return seam;
}

Seam<int(const MailRequest&)>& MailSeam()
{
    static Seam<int(const MailRequest&)> seam(StartMailProgram);
    return seam;
}

QString OpenFileName(const QString& caption, const QString& filter, const QString& dir, QWidget* owner)
{
    // The fields go in the order kind, caption, filter, path, defaultSuffix and owner; the
    // starting folder goes in as the path.
    return FileDialogSeam()({FileDialogKind::Open, caption, filter, dir, QString(), owner});
}

QString SaveFileName(const QString& caption, const QString& filter, const QString& proposedName,
                     const QString& defaultSuffix, QWidget* owner)
{
    return FileDialogSeam()({FileDialogKind::Save, caption, filter, proposedName, defaultSuffix, owner});
}

QString ExistingDirectory(const QString& caption, const QString& dir, QWidget* owner)
{
    return FileDialogSeam()({FileDialogKind::Directory, caption, QString(), dir, QString(), owner});
}

bool OpenUrl(const QString& url)
{
    return OpenUrlSeam()(url);
}

void PlaySound(SoundKind kind)
{
    SoundSeam()(kind);
}

int SendMail(const QString& subject, const QString& body, const QStringList& attachments)
{
    return MailSeam()({subject, body, attachments});
}

QString NoMailProgramText()
{
    return QStringLiteral("A levél nem készíthető el, mert ezen a gépen nincs beállított levelezőprogram. "
                          "Telepítsen egyet (például a thunderbird csomagot) és az xdg-utils csomagot, "
                          "majd állítsa be alapértelmezett levelezőnek.");
}
