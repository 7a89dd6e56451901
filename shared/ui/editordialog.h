#pragma once

#include "core/editrow.h"
#include "core/errors.h"
#include "ui/dialogframe.h"

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QLayout;
class QPushButton;

// The editor pattern of the desk: a modal dialog over one row that the
// window has put into insert or edit state. "OK" runs save(), which checks
// and writes the row and returns false to keep the dialog open; "Mégsem" or
// Esc closes without writing. Enter moves the focus on (Ctrl+Enter then
// presses "OK"), the focused data box is light blue; the frame keeps the
// position (or, when asked, position and size) and applies the font size.
class EditorDialog : public DialogFrame
{
    Q_OBJECT

public:
    EditorDialog(const QString& objectName, const QString& title, int fontSize, QWidget* owner,
                 FrameGeometry geometry = FrameGeometry::Position);

    // The buttons of the editor; a window with tabs puts a pair on each.
    QPushButton* newOkButton(QWidget* parent, const QString& name = QStringLiteral("OKButton"));
    QPushButton* newCancelButton(QWidget* parent, const QString& name = QStringLiteral("CancelButton"));
    // The editor's layout: the body, and under it "OK" and "Mégsem" at the
    // right.
    void layOut(QLayout* body);

    // Shows the dialog modally; true when it closed through "OK".
    bool run();
    // What "OK" does: save() and close when it succeeds. An error while
    // saving is shown and the dialog stays open.
    void ok();

protected:
    virtual bool save() = 0;
};

// The key type of an editor's value: the type of its key member, or void
// for a value stored without a key (nullptr).
template <typename Value, auto Key> struct EditorKey
{
    using Type = std::remove_cvref_t<decltype(std::declval<Value>().*Key)>;
};
template <typename Value> struct EditorKey<Value, nullptr>
{
    using Type = void;
};

// The one shape of a one-row editor: it shows a value of its subject and
// hands back what was typed. "OK" passes the typed value to the store
// function its caller gives; the store writes it and returns the row's key,
// or refuses by throwing, and the refusal is shown with the dialog still open
// on what was typed (a FieldRefusal also puts the focus on its box). The
// value's key is its int member key (-1 while new) unless another member, or
// nullptr for none, is named.
template <typename Value, auto Key = &Value::key> class ValueEditor : public EditorDialog
{
public:
    using EditorDialog::EditorDialog;
    using KeyType = typename EditorKey<Value, Key>::Type;
    using Store = std::function<KeyType(const Value& typed)>;

    // The stored value's key, or cancelled when the dialog closed otherwise.
    template <typename K = KeyType>
    K editKey(const Value& value, Store store, const std::type_identity_t<K>& cancelled)
    {
        const std::optional<Value> saved = edit(value, std::move(store));
        return saved ? (*saved).*Key : cancelled;
    }

    // The stored value with its key, or nothing when cancelled.
    std::optional<Value> edit(const Value& value, Store store)
    {
        m_shown = value;
        m_store = std::move(store);
        show(value);
        if (!run())
            return std::nullopt;
        return m_saved;
    }

protected:
    // A box bound to a text member of the value: shown from it and typed
    // back into it without more code.
    QLineEdit* newTextBox(const QString& name, QString Value::*member)
    {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        m_texts.append({box, member});
        return box;
    }
    // A check box bound to a yes/no member of the value.
    QCheckBox* newCheckBox(const QString& name, const QString& caption, bool Value::*member)
    {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(name);
        m_checks.append({box, member});
        return box;
    }

    // What the bound boxes do not show: the other widgets, the focus.
    virtual void showValue(const Value& value) {}
    // The value as typed in the widgets that are not bound, from the one shown.
    virtual Value typedValue(const Value& shown) const { return shown; }

    // Stores what was typed without closing, and goes on from the value
    // reload reads back for the key: a new row has its key from now on.
    template <typename K = KeyType>
    void storeNow(const std::function<Value(const std::type_identity_t<K>& key)>& reload)
    {
        m_shown = reload(m_store(typed()));
    }
    const Value& shown() const { return m_shown; }

private:
    void show(const Value& value)
    {
        for (const auto& [box, member] : m_texts)
            box->setText(value.*member);
        for (const auto& [box, member] : m_checks)
            box->setChecked(value.*member);
        showValue(value);
    }

    Value typed() const
    {
        Value value = typedValue(m_shown);
        for (const auto& [box, member] : m_texts)
            value.*member = box->text();
        for (const auto& [box, member] : m_checks)
            value.*member = box->isChecked();
        return value;
    }

    bool save() final
    {
        Value typed = this->typed();
        try {
            if constexpr (std::is_void_v<KeyType>)
                m_store(typed);
            else
                typed.*Key = m_store(typed);
        } catch (const FieldRefusal& e) {
            if (QWidget* box = findChild<QWidget*>(e.field()))
                box->setFocus();
            throw;
        }
        m_saved = typed;
        return true;
    }

    Value m_shown;
    Value m_saved;
    Store m_store;
    QList<std::pair<QLineEdit*, QString Value::*>> m_texts;
    QList<std::pair<QCheckBox*, bool Value::*>> m_checks;
};

// The record's texts into the editor's boxes of the same names, and back.
template <typename Record>
void ShowTexts(const QHash<QString, QLineEdit*>& boxes, const QList<TextField<Record>>& fields,
               const Record& value)
{
    for (const TextField<Record>& field : fields) {
        if (QLineEdit* box = boxes.value(field.box))
            box->setText(value.*field.member);
    }
}

template <typename Record>
void TakeTexts(const QHash<QString, QLineEdit*>& boxes, const QList<TextField<Record>>& fields, Record& value)
{
    for (const TextField<Record>& field : fields) {
        if (const QLineEdit* box = boxes.value(field.box))
            value.*field.member = box->text();
    }
}
