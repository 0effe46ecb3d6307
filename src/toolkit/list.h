// Editable list: the typed text stays exactly as typed (no completion, no
// insertion on Enter), removing the entries keeps the text, setting the text from
// code delivers nothing, and Click comes only from a pick in the popup or by the
// arrow keys.
#pragma once

#include "toolkit/input.h"

#include <QComboBox>

namespace tolvara::ui {

class ComboBox : public Hooked<QComboBox> {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent, const char* name);
    Handler Click;
    std::string Text() const { return text::ToUtf8(currentText()); }
    // Shows the start of the text, as a fresh list does. The text's entry, or
    // none, becomes the current one, so that the arrow keys walk on from there.
    void SetText(std::string_view t);
    void AddItem(std::string_view t);
    void RemoveAll();

protected:
    void wheelEvent(QWheelEvent* e) override;

private:
    class Edit;
    Edit* edit_;
};

}  // namespace tolvara::ui
