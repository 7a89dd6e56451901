/*
 * Switches the programs to Hungarian. It sets a Hungarian default locale without digit grouping
 * and installs a fixed-table translator for the SQL editor's menu. It then looks for Qt's own
 * Hungarian catalogue, first in Qt's translations folder and then in a translations folder beside
 * the executable.
 */
#include "ui/language.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// QScintilla ships no Hungarian catalogue; its menu has only these entries.
class EditorMenuTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // No catalogue file is ever loaded into this translator, so it answers from the table below
    // and reports itself as not empty.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        static const QHash<QString, QString> texts{
            {QStringLiteral("&Undo"), QStringLiteral("&Visszavonás")},
            {QStringLiteral("&Redo"), QStringLiteral("&Ismétlés")},
            {QStringLiteral("Cu&t"), QStringLiteral("&Kivágás")},
            {QStringLiteral("&Copy"), QStringLiteral("&Másolás")},
            {QStringLiteral("&Paste"), QStringLiteral("&Beillesztés")},
            {QStringLiteral("Delete"), QStringLiteral("Törlés")},
            {QStringLiteral("Select All"), QStringLiteral("Az összes kijelölése")},
            {QStringLiteral("Select all"), QStringLiteral("Az összes kijelölése")}};
        // Only texts asked for under the editor widget's context are answered. An empty result
        // lets Qt move on to other translators or keep the source text.
        if (qstrcmp(context, "QsciScintilla") != 0)
            return QString();
        // Both spellings of the select-all entry map to the same text, so either form the widget
        // asks for is covered.
        return texts.value(QString::fromUtf8(sourceText));
    }
};

} // namespace

QTranslator* NewEditorMenuTranslator()
{
    return new EditorMenuTranslator(QCoreApplication::instance());
}

bool UseHungarian()
{
    QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    // Numbers that widgets show by locale keep their digits together, as
    // before: keys and counts are no amounts.
    hungarian.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(hungarian);

    QCoreApplication::installTranslator(NewEditorMenuTranslator());
    // The Qt catalogue translator is parented to the application, and it is deleted only when no
    // folder has the file.
    auto* qt = new QTranslator(QCoreApplication::instance());
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    for (const QString& folder : folders) {
        // The first folder that holds the catalogue wins, and the result of installing it is
        // returned.
        if (qt->load(QStringLiteral("qtbase_hu"), folder))
            return QCoreApplication::installTranslator(qt);
    }
    delete qt;
    return false;
}
