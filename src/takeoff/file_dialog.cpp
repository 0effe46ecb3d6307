#include "takeoff/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tolvara::takeoff {

QString ChooseFile(QWidget* parent, const QString& title, const QString& filter, const QString& suffix, bool save,
                   const QString& near) {
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    if (!near.isEmpty()) {
        const QFileInfo info(near);
        dialog.setDirectory(info.absolutePath());
        if (save) dialog.selectFile(info.completeBaseName() + '.' + suffix);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace tolvara::takeoff
