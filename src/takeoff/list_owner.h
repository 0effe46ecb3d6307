// The program's one bill of materials and its window, kept as long as the program
// runs (main owns it, so the list outlives any one window): both made when first
// used, never at start-up.
#pragma once

#include <QPointer>

#include <memory>

class QWidget;

namespace tolvara::takeoff {

class FrmList;
class ListSession;

class ListOwner {
public:
    ListOwner();
    ~ListOwner();  // the window, then the session, which writes what the last change asked for
    ListOwner(const ListOwner&) = delete;
    ListOwner& operator=(const ListOwner&) = delete;

    // The session, made on first call; a box about an autosave that could not be read
    // goes over messageParent.
    ListSession& Session(QWidget* messageParent);
    ListSession* IfMade() const { return session_.get(); }

    // The list window, made on first call; shown, raised and activated.
    FrmList* ShowWindow(QWidget* messageParent);
    FrmList* Window() const;

private:
    std::unique_ptr<ListSession> session_;
    QPointer<FrmList> window_;
};

}  // namespace tolvara::takeoff
