#include "takeoff/list_session.h"

#include "core/messages.h"
#include "takeoff/autosaver.h"
#include "takeoff/commands.h"
#include "takeoff/frm_list.h"
#include "takeoff/items_model.h"
#include "toolkit/msgbox.h"
#include "toolkit/text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUndoStack>

namespace tolvara::takeoff {

namespace {
// Each running program takes a slot of its own, so that a second one never
// writes over the first one's autosave.
constexpr int kSlots = 9;

QString SlotName(int slot) { return slot == 1 ? QStringLiteral("autosave") : QStringLiteral("autosave-%1").arg(slot); }
}  // namespace

ListSession::ListSession(QWidget* messageParent)
    : undo_(new QUndoStack(this)), model_(new ItemsModel(undo_, this)) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        for (int slot = 1; slot <= kSlots && !lock_; ++slot) {
            auto lock = std::make_unique<QLockFile>(folder + '/' + SlotName(slot) + ".lock");
            // Held as long as the program runs; stale only when its program is gone.
            lock->setStaleLockTime(0);
            if (lock->tryLock(0)) {
                lock_ = std::move(lock);
                autosavePath_ = folder + '/' + SlotName(slot) + ".tolvara";
                // A write cut short by a kill leaves its temporary file; the slot is ours now.
                for (const QString& left : QDir(folder).entryList({SlotName(slot) + ".tolvara.*"}, QDir::Files))
                    QFile::remove(folder + '/' + left);
            }
        }
    }
    Restore(messageParent);
    if (!autosavePath_.isEmpty()) {
        autosaver_ = std::make_unique<Autosaver>(autosavePath_, [this](const QString& error) {
            QMetaObject::invokeMethod(this, [this, error] { if (window_) window_->ShowAutosaveProblem(error); });
        });
    }
    connect(model_, &ItemsModel::changed, this, &ListSession::ScheduleAutosave);
    connect(undo_, &QUndoStack::cleanChanged, this, &ListSession::documentChanged);
}

ListSession::~ListSession() {
    delete window_.data();
    // What the last change asked for is written before the program goes.
    if (autosavePending_ && autosaver_) autosaver_->Save(model_->list(), {ui::S(path_), IsModified()});
    autosaver_.reset();
}

void ListSession::Restore(QWidget* messageParent) {
    if (autosavePath_.isEmpty() || !QFileInfo::exists(autosavePath_)) return;
    QFile file(autosavePath_);
    std::string bytes;
    QString problem;
    if (file.open(QIODevice::ReadOnly)) {
        // A file beyond what the reader takes is refused by it without being read whole.
        const QByteArray data = file.read(static_cast<qint64>(kMaxFileBytes) + 1);
        bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    } else {
        problem = file.errorString();
    }
    if (problem.isEmpty()) {
        AutosaveRead read = ReadAutosave(bytes, ui::S(QFileInfo(autosavePath_).fileName()));
        if (read.list) {
            model_->ReplaceList(std::move(*read.list));
            path_ = ui::Q(read.meta.path);
            restoredUnsaved_ = read.meta.modified;
            return;
        }
        problem = ui::Q(read.error);
    }
    // Never dropped: kept aside under a name of its own, and the user told where.
    const QString aside = QFileInfo(autosavePath_).dir().filePath(
        QStringLiteral("unreadable-%1.tolvara").arg(QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz")));
    const bool kept = QFile::rename(autosavePath_, aside);
    const std::string text = ui::S(QStringLiteral("上次自动保存的材料清单无法读取：\n%1\n\n%2")
                                       .arg(problem, kept ? QStringLiteral("该文件已另存为：\n") + aside
                                                          : QStringLiteral("该文件仍在：\n") + autosavePath_));
    ui::MsgBox(messageParent, messages::kAutosaveUnreadable.With(text));
    if (!kept) autosavePath_.clear();  // never written over
}

void ListSession::ScheduleAutosave() {
    if (!autosaver_ || autosavePending_) return;
    // Many changes of one event (a paste) make one write.
    autosavePending_ = true;
    QTimer::singleShot(0, this, [this] {
        autosavePending_ = false;
        autosaver_->Save(model_->list(), {ui::S(path_), IsModified()});
    });
}

ListSession::Added ListSession::Add(Item item, const QString& undoText) {
    if (auto problem = CheckFigures(item)) return {0, 0, std::move(*problem)};
    const List& list = model_->list();
    if (item.material.empty() && !list.materials.empty()) {
        item.material = list.materials.front().name;
        item.price = list.materials.front().price;
    }
    const int row = model_->rowCount();
    undo_->push(new AddItems(model_, row, {std::move(item)}, undoText));
    return {row + 1, model_->Weight(row), {}};
}

FrmList* ListSession::ShowWindow() {
    if (!window_) window_ = new FrmList(this);
    window_->ShowAndRaise();
    return window_;
}

FrmList* ListSession::window() const { return window_; }

bool ListSession::IsModified() const { return restoredUnsaved_ || !undo_->isClean(); }

void ListSession::SetClean(const QString& path) {
    path_ = path;
    restoredUnsaved_ = false;
    undo_->setClean();
    ScheduleAutosave();
    emit documentChanged();
}

void ListSession::Reset(List list, const QString& path) {
    undo_->clear();
    model_->ReplaceList(std::move(list));
    path_ = path;
    restoredUnsaved_ = false;
    ScheduleAutosave();
    emit documentChanged();
}

QString ListSession::AutosavePath() const { return autosavePath_; }

void ListSession::FlushAutosave() {
    if (!autosaver_) return;
    if (autosavePending_) {
        autosavePending_ = false;
        autosaver_->Save(model_->list(), {ui::S(path_), IsModified()});
    }
    autosaver_->Flush();
}

}  // namespace tolvara::takeoff
