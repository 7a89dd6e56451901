// Qt's own texts in both programs speak Hungarian: the buttons of a
// question, the text boxes' and the SQL editor's menus, month and day names.
#include "ui/language.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <Qsci/qsciscintilla.h>
#include <memory>

namespace {

// Collects the visible texts of a menu, dropping separators, mnemonic ampersands and the shortcut
// after the tab, so "&Undo\tCtrl+Z" becomes "Undo".
QStringList MenuTexts(QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    }
    return texts;
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    // Every other test here depends on the Hungarian translation, so its absence fails the whole
    // run at once with a clear message.
    void initTestCase() { QVERIFY2(UseHungarian(), "Qt's Hungarian translation (qtbase_hu.qm) is missing"); }

    void questionsAnswerIgenOrNem()
    {
        const std::unique_ptr<QMessageBox> box =
            NewMessageBox({MessageBoxKind::Question, QStringLiteral("Megerősítés"),
                           QStringLiteral("Valóban véglegesen töröljem?"), QMessageBox::Question, nullptr});
        // The ampersand is removed because Qt may put a mnemonic marker anywhere in a button text.
        QCOMPARE(box->button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Igen"));
        QCOMPARE(box->button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Nem"));
    }

    void menusHaveNoEnglishWord_data()
    {
        QTest::addColumn<bool>("sqlEditor");
        QTest::newRow("text box") << false;
        QTest::newRow("SQL editor") << true;
    }
    void menusHaveNoEnglishWord()
    {
        QFETCH(bool, sqlEditor);
        QLineEdit box;
        QsciScintilla editor;
        // Both widgets get text, so the menus are built with text present.
        editor.setText(QStringLiteral("SELECT 1"));
        box.setText(QStringLiteral("szöveg"));
        const std::unique_ptr<QMenu> menu(sqlEditor ? editor.createStandardContextMenu()
                                                    : box.createStandardContextMenu());
        const QStringList texts = MenuTexts(menu.get());
        // At least five entries are required, so an empty or cut-down menu cannot pass the English
        // word check without being checked.
        QVERIFY(texts.size() >= 5);
        for (const char* english : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select"}) {
            for (const QString& text : texts)
                QVERIFY2(!text.contains(QLatin1String(english)), qPrintable(texts.join(QLatin1String(", "))));
        }
    }

    void monthsAndDaysInHungarian()
    {
        // A default `QLocale` picks up the locale that `UseHungarian` set up.
        const QLocale locale;
        QCOMPARE(locale.monthName(2), QStringLiteral("február"));
        QCOMPARE(locale.dayName(1, QLocale::ShortFormat), QStringLiteral("H"));
        // The decimal separator is a comma.
        QCOMPARE(locale.toString(12.5), QStringLiteral("12,5"));
        // The expected text has no group separator between the thousands.
        QCOMPARE(locale.toString(20000), QStringLiteral("20000"));
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
