#include "takeoff/list_owner.h"

#include "takeoff/frm_list.h"
#include "takeoff/list_session.h"

namespace tolvara::takeoff {

ListOwner::ListOwner() = default;

ListOwner::~ListOwner() {
    delete window_.data();
    session_.reset();
}

ListSession& ListOwner::Session(QWidget* messageParent) {
    if (!session_) session_ = std::make_unique<ListSession>(messageParent);
    return *session_;
}

FrmList* ListOwner::Window() const { return window_; }

FrmList* ListOwner::ShowWindow(QWidget* messageParent) {
    if (!window_) window_ = new FrmList(&Session(messageParent));
    window_->ShowAndRaise(messageParent);
    return window_;
}

}  // namespace tolvara::takeoff
