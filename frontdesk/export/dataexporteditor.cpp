/*
 * An editor dialog for one data-export record, built on ValueEditor. showValue spreads a record
 * over text boxes, a category combo, two radio groups and an SQL editor, and typedValue gathers
 * them back onto a copy of the shown record. EditDataExport loads the record by key, runs the
 * dialog and hands the typed record to SaveDataExport. Actions are created first and kept by
 * object name in m_actions, because the pages look them up to build their buttons. The field list
 * is filled from the query's field names, and a name can be dragged from it onto the settings
 * boxes, where a filter appends it.
 */
#include "export/dataexporteditor.h"

#include "common/runstate.h"
#include "core/codec.h"
#include "core/errors.h"
#include "core/paths.h"
#include "export/dataexportstore.h"
#include "ui/combofill.h"
#include "ui/dialogseams.h"
#include "ui/editordialog.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"
#include "ui/sqleditor.h"
#include "writers/savefile.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIODevice>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

namespace {

const QColor kCaretLine(0xFF, 0xFF, 0xCE);
// The same filter is shared by the open and save dialogs of the SQL page.
const QString kSqlFilter = QStringLiteral("SQL állományok (*.sql)");

// The field names of the query; a name dragged out of it travels as text.
class FieldNameList : public QListWidget
{
public:
    explicit FieldNameList(QWidget* parent) : QListWidget(parent)
    {
        setObjectName(QStringLiteral("lbMezok"));
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
    }

protected:
    // Only the first selected item's text is set as plain text. FieldNameDrop accepts a drag only
    // when it carries text, so this is what makes a dragged name droppable.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        QMimeData* data = QListWidget::mimeData(items);
        if (!items.isEmpty())
            data->setText(items.first()->text());
        return data;
    }
};

// A field name dropped on a settings box joins its list of names instead of
// landing where the mouse points.
class FieldNameDrop : public QObject
{
public:
    using QObject::QObject;

protected:
    // Accepting both DragEnter and DragMove is what lets the Drop arrive at all. Returning true
    // keeps QLineEdit from running its own handling, which would insert the text at the mouse
    // position. Drags that carry no text fall through to the box unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (!drag->mimeData()->hasText())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!drop->mimeData()->hasText())
                return false;
            // The cast depends on this filter being installed only on the QLineEdit boxes created
            // for kSettingBoxes in settingsPage.
            auto* box = static_cast<QLineEdit*>(watched);
            box->setText(AppendFieldName(box->text(), drop->mimeData()->text()));
            drop->acceptProposedAction();
            return true;
        }
        default:
            return false;
        }
    }
};

// The first letter typed into the empty name box becomes a capital.
class FirstLetterUpper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Only a single letter is considered; digits, control keys and multi-character input pass
        // through untouched.
        if (typed.size() != 1 || !typed.at(0).isLetter())
            return false;
        QChar ch = typed.at(0);
        auto* box = static_cast<QLineEdit*>(watched);
        // FirstKeyUpper may change ch. If it comes back unchanged, the key is left to the box.
        // Otherwise the changed letter is inserted here and the original key is swallowed. For
        // example, 'a' typed into the empty box inserts 'A'.
        FirstKeyUpper(box, ch);
        if (ch == typed.at(0))
            return false;
        box->insert(QString(ch));
        return true;
    }
};

// The boxes of the settings page under the name and the category.
const char* const kSettingBoxes[] = {"mezonevek",   "mezocimkek",    "csopmezok", "summezok",
                                     "parameterek", "grafikonparam", "keresmezok"};

class DataExportEditor : public ValueEditor<DataExportRecord>
{
public:
    // The combo is filled only after build, because m_category is created inside settingsPage.
    explicit DataExportEditor(QWidget* owner)
        : ValueEditor(QStringLiteral("Tfrm_TorzsCsvExp_Szerkeszt"), QStringLiteral("CSV Export beállítások"),
                      Beall().FontSize, owner)
    {
        build();
        FillComboFromSql(m_category, DataExportCategorySql(), QString());
    }

protected:
    void showValue(const DataExportRecord& value) override
    {
        // Every text field registered in m_boxes is filled, including the boxes of the
        // simple-export page.
        ShowTexts(m_boxes, DataExportTexts(), value);
        m_category->setCurrentText(value.category);
        // A code with no matching button checks nothing. For example, a delimiter code of 7 falls
        // outside ids 0–3.
        checkCode(m_delimiters, value.delimiter);
        checkCode(m_qualifiers, value.qualifier);
        m_sql->setText(value.sql);
        // Field names are read only when there is a query, so an empty query leaves the field list
        // untouched.
        if (!m_sql->text().isEmpty())
            refreshFields();
        m_name->setFocus();
    }

    DataExportRecord typedValue(const DataExportRecord& shown) const override
    {
        // Starting from the shown record carries over every field the dialog has no control for.
        DataExportRecord value = shown;
        TakeTexts(m_boxes, DataExportTexts(), value);
        value.category = m_category->currentText();
        // The ids are positions in the radioGroup list. For example, id 2 of the delimiters is the
        // third button, rbVesszo. When no button is checked, checkedId gives -1.
        value.delimiter = m_delimiters->checkedId();
        value.qualifier = m_qualifiers->checkedId();
        value.sql = m_sql->text();
        return value;
    }

private:
    // The actions must exist before the pages are built, because settingsPage asks for aFrissit
    // and sqlPage asks for aMegnyit and aMent by name through actionButton.
    void build()
    {
        // Loading and saving the query belong to its page.
        auto* open = action("aMegnyit", "Megnyitás file-ból", QKeySequence(Qt::CTRL | Qt::Key_O),
                            [this] { loadSql(); });
        auto* save =
            action("aMent", "Mentés file-ba", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveSql(); });
        action("aFrissit", "Frissít", QKeySequence(Qt::Key_F5), [this] { refreshFields(); });
        action("aElfogad", "Elfogad", QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { ok(); });
        action("aBezar", "Mégsem", QKeySequence(Qt::Key_Escape), [this] { reject(); });

        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("PageControl1"));
        tabs->addTab(settingsPage(), QStringLiteral("Beállítások"));
        tabs->addTab(simpleExportPage(), QStringLiteral("Egyszerű adatexport"));
        tabs->addTab(sqlPage(), QStringLiteral("SQL"));
        // Index 2 is the SQL page because it is the third tab added.
        QWidget* sqlTab = tabs->widget(2);
        // Open and save are enabled only while the SQL page is current. A disabled action does not
        // trigger, so Ctrl+O and Ctrl+S do nothing on the other pages. The immediate call sets
        // this state for the first page shown.
        const auto onSqlPage = [tabs, sqlTab, open, save] {
            const bool sql = tabs->currentWidget() == sqlTab;
            open->setEnabled(sql);
            save->setEnabled(sql);
        };
        connect(tabs, &QTabWidget::currentChanged, this, onSqlPage);
        onSqlPage();

        auto* body = new QVBoxLayout;
        body->addWidget(tabs);
        layOut(body);
        // This relies on layOut having created a child named OKButton; findChild returns null
        // otherwise.
        findChild<QPushButton*>(QStringLiteral("OKButton"))->setText(QStringLiteral("Elfogad"));
        resize(640, 520);
    }

    // WindowShortcut together with addAction on the dialog lets the keys work from any child
    // widget, including the SQL editor. Every handler runs through Guarded. The action is stored
    // under its object name so actionButton can find it.
    QAction* action(const char* name, const char* caption, const QKeySequence& key, std::function<void()> run)
    {
        auto* a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] { Guarded(this, run); });
        addAction(a);
        m_actions.insert(a->objectName(), a);
        return a;
    }

    QPushButton* actionButton(QWidget* parent, const char* actionName)
    {
        QAction* a = m_actions.value(QString::fromLatin1(actionName));
        // The button is named after the action with its first character replaced by "b". For
        // example, "aFrissit" gives "bFrissit".
        QPushButton* button = newButton(a->text(), QStringLiteral("b") + a->objectName().mid(1), parent);
        button->setEnabled(a->isEnabled());
        // The button follows the action's enabled state, and a click triggers the action, so
        // button and shortcut share one path.
        connect(a, &QAction::changed, button, [button, a] { button->setEnabled(a->isEnabled()); });
        connect(button, &QPushButton::clicked, a, &QAction::trigger);
        return button;
    }

    // Each box is registered in m_boxes under its field name. ShowTexts and TakeTexts use that key
    // together with DataExportTexts.
    QLineEdit* newBox(QWidget* parent, const QString& field, int maxLength)
    {
        auto* box = new QLineEdit(parent);
        box->setObjectName(field);
        box->setMaxLength(maxLength);
        m_boxes.insert(field, box);
        return box;
    }

    QWidget* settingsPage()
    {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("tsBeallitasok"));
        m_name = newBox(page, QStringLiteral("csvexp_nev"), 50);
        // The filter is parented to the box, so it is deleted along with the box.
        m_name->installEventFilter(new FirstLetterUpper(m_name));
        m_category = new QComboBox(page);
        m_category->setObjectName(QStringLiteral("kategoria"));
        m_category->setEditable(true);
        m_category->lineEdit()->setMaxLength(45);

        auto* form = new QFormLayout;
        form->addRow(CaptionOf(DataExportTexts(), QStringLiteral("csvexp_nev")), m_name);
        form->addRow(CaptionOf(DataExportTexts(), QStringLiteral("kategoria")), m_category);
        // One drop filter, owned by the dialog, serves all seven boxes in kSettingBoxes.
        auto* drop = new FieldNameDrop(this);
        for (const char* name : kSettingBoxes) {
            const QString field = QString::fromLatin1(name);
            QLineEdit* box = newBox(page, field, 100);
            box->installEventFilter(drop);
            form->addRow(CaptionOf(DataExportTexts(), field), box);
        }
        form->addRow(QString(),
                     newCheckBox(QStringLiteral("adatcentrum"), QStringLiteral("Adatcentrumban látszik"),
                                 &DataExportRecord::dataCentre));
        form->addRow(QString(), newCheckBox(QStringLiteral("ezgrafikon"), QStringLiteral("Ez grafikon?"),
                                            &DataExportRecord::chart));

        m_fields = new FieldNameList(page);
        m_fields->setMinimumWidth(150);
        m_fields->setMaximumWidth(220);
        auto* fieldColumn = new QVBoxLayout;
        fieldColumn->addWidget(m_fields, 1);
        fieldColumn->addWidget(actionButton(page, "aFrissit"));

        auto* layout = new QHBoxLayout(page);
        layout->addLayout(form, 1);
        layout->addLayout(fieldColumn);
        return page;
    }

    QGroupBox* radioGroup(QWidget* parent, const QString& caption, const QString& name, QButtonGroup*& group,
                          const QList<std::pair<QString, QString>>& items)
    {
        auto* box = new QGroupBox(caption, parent);
        box->setObjectName(name);
        // Each button's id is its position in the list, starting at 0, and these ids are the codes
        // stored in the record.
        group = new QButtonGroup(box);
        auto* layout = new QVBoxLayout(box);
        for (int i = 0; i < items.size(); ++i) {
            auto* radio = new QRadioButton(items[i].first, box);
            radio->setObjectName(items[i].second);
            group->addButton(radio, i);
            layout->addWidget(radio);
        }
        return box;
    }

    QWidget* simpleExportPage()
    {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("tsEgyszeru"));
        QLineEdit* file = newBox(page, QStringLiteral("file_local"), 100);
        auto* browse = new QToolButton(page);
        browse->setObjectName(QStringLiteral("bTallozas"));
        browse->setText(QStringLiteral("..."));
        connect(browse, &QToolButton::clicked, this, [this, file] {
            const QString chosen = SaveFileName(QStringLiteral("Lokális cél állomány"),
                                                QStringLiteral("CSV dokumentumok (*.csv);;Minden file (*)"),
                                                file->text(), QStringLiteral("htm"), this);
            // A cancelled dialog returns an empty name, which keeps the path already typed.
            if (!chosen.isEmpty())
                file->setText(chosen);
        });
        auto* fileRow = new QHBoxLayout;
        fileRow->addWidget(file, 1);
        fileRow->addWidget(browse);
        QLineEdit* password = newBox(page, QStringLiteral("ftp_jelszo"), 50);
        password->setEchoMode(QLineEdit::Password);

        auto* form = new QFormLayout;
        form->addRow(CaptionOf(DataExportTexts(), QStringLiteral("file_local")), fileRow);
        form->addRow(CaptionOf(DataExportTexts(), QStringLiteral("file_ftp")),
                     newBox(page, QStringLiteral("file_ftp"), 100));
        form->addRow(CaptionOf(DataExportTexts(), QStringLiteral("ftp_user")),
                     newBox(page, QStringLiteral("ftp_user"), 50));
        form->addRow(CaptionOf(DataExportTexts(), QStringLiteral("ftp_jelszo")), password);
        form->addRow(CaptionOf(DataExportTexts(), QStringLiteral("host_ftp")),
                     newBox(page, QStringLiteral("host_ftp"), 100));
        form->addRow(QString(), newCheckBox(QStringLiteral("ftp_kell"), QStringLiteral("FTP küldés?"),
                                            &DataExportRecord::ftp));

        auto* groups = new QHBoxLayout;
        groups->addWidget(radioGroup(page, QStringLiteral("Határoló"), QStringLiteral("rgHatarolo"),
                                     m_delimiters,
                                     {{QStringLiteral("Pontosvessző (;)"), QStringLiteral("rbPontosvesszo")},
                                      {QStringLiteral("Tabulátor"), QStringLiteral("rbTabulator")},
                                      {QStringLiteral("Vessző (,)"), QStringLiteral("rbVesszo")},
                                      {QStringLiteral("Cső (|)"), QStringLiteral("rbCso")}}));
        groups->addWidget(radioGroup(page, QStringLiteral("Szövegjelölő"), QStringLiteral("rgSzovegjelolo"),
                                     m_qualifiers,
                                     {{QStringLiteral("Idézőjel (\")"), QStringLiteral("rbIdezojel")},
                                      {QStringLiteral("Aposztróf (')"), QStringLiteral("rbAposztrof")},
                                      {QStringLiteral("Semmi"), QStringLiteral("rbSemmi")}}),
                          0, Qt::AlignTop);
        groups->addStretch(1);

        auto* layout = new QVBoxLayout(page);
        layout->addLayout(form);
        layout->addLayout(groups);
        layout->addStretch(1);
        return page;
    }

    QWidget* sqlPage()
    {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("tsSQL"));
        m_sql = new QsciScintilla(page);
        m_sql->setObjectName(QStringLiteral("szoveg_sql"));
        SetUpSqlEditor(m_sql, kCaretLine);
        // Esc cancels the window from the SQL too, as from every other box.
        if (QsciCommand* escape = m_sql->standardCommands()->boundTo(Qt::Key_Escape))
            escape->setKey(0);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(actionButton(page, "aMegnyit"));
        buttons->addWidget(actionButton(page, "aMent"));
        buttons->addStretch(1);
        auto* layout = new QVBoxLayout(page);
        layout->addLayout(buttons);
        layout->addWidget(m_sql, 1);
        return page;
    }

    static void checkCode(QButtonGroup* group, int code)
    {
        // group->button returns null for an unknown id, so an out-of-range code is simply ignored.
        if (QAbstractButton* button = group->button(code))
            button->setChecked(true);
    }

    void refreshFields()
    {
        QStringList names;
        // On a faulty query the error box is shown and the method returns before clear, so the
        // previous list of names stays.
        try {
            names = QueryFieldNames(m_sql->text());
        } catch (const OvixError& e) {
            ErrorBox(QStringLiteral("Hibás SQL: ") + e.message(), this);
            return;
        }
        m_fields->clear();
        m_fields->addItems(names);
    }

    void loadSql()
    {
        const QString fileName =
            OpenFileName(QStringLiteral("Megnyitás file-ból"), kSqlFilter, DataDir(), this);
        if (fileName.isEmpty())
            return;
        QFile file(fileName);
        // A file that cannot be opened throws with its name and the reason. The action's Guarded
        // wrapper receives the exception.
        if (!file.open(QIODevice::ReadOnly))
            throw OvixError(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
        // The bytes are decoded with DecodeUtf8OrCp1250, and the field list is refreshed from the
        // loaded text at once.
        m_sql->setText(DecodeUtf8OrCp1250(file.readAll()));
        refreshFields();
    }

    void saveSql()
    {
        const QString fileName = SaveFileName(QStringLiteral("Mentés file-ba"), kSqlFilter, DataDir(),
                                              QStringLiteral("sql"), this);
        if (fileName.isEmpty())
            return;
        // The query is always written as UTF-8, whatever encoding it was loaded from.
        const QByteArray bytes = m_sql->text().toUtf8();
        SaveWholeFile(fileName, [&bytes](QIODevice& file) {
            // A short write throws inside the callback, so SaveWholeFile sees the failure.
            if (file.write(bytes) != bytes.size())
                throw OvixError(file.errorString());
        });
    }

    // Keyed by field name; holds the name box, the settings boxes and the simple-export boxes.
    QHash<QString, QLineEdit*> m_boxes;
    // Filled by action and read by actionButton; a name missing here yields a null action.
    QHash<QString, QAction*> m_actions;
    QLineEdit* m_name = nullptr;
    QComboBox* m_category = nullptr;
    FieldNameList* m_fields = nullptr;
    QButtonGroup* m_delimiters = nullptr;
    QButtonGroup* m_qualifiers = nullptr;
    QsciScintilla* m_sql = nullptr;
};

} // namespace

int EditDataExport(QWidget* owner, int key)
{
    // The record is loaded by key, shown, and whatever the user accepts is passed to
    // SaveDataExport. The function returns editKey's result.
    return DataExportEditor(owner).editKey(
        LoadDataExport(key), [](const auto& typed) { return SaveDataExport(typed); }, -1);
}
