#include "takeoff/coating_delegate.h"

#include "core/takeoff/coating.h"
#include "takeoff/list_session.h"
#include "toolkit/text.h"

#include <QComboBox>

namespace tolvara::takeoff {

CoatingDelegate::CoatingDelegate(const ListSession* session, QObject* parent)
    : QStyledItemDelegate(parent), session_(session) {}

QWidget* CoatingDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("CoatingEditor"));
    box->addItem(ui::FromUtf8(kByDefault));
    box->addItem(ui::FromUtf8(kNotCoated));
    for (const CoatingSystem& s : session_->list().coatings) box->addItem(ui::FromUtf8(s.name));
    return box;
}

// The cell's edit text is empty where the row follows the default, 不涂装's place
// where it has none of its own, else the system's name.
void CoatingDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    const int at = text.isEmpty() ? 0 : box->findText(text);
    box->setCurrentIndex(at < 0 ? 1 : at);
}

void CoatingDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

}  // namespace tolvara::takeoff
