#include "takeoff/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tolvara::takeoff {

QString ExportName(const std::string& project, const QString& listPath, const QString& what) {
    QString base = QString::fromUtf8(project.data(), static_cast<qsizetype>(project.size())).trimmed();
    if (base.isEmpty()) base = listPath.isEmpty() ? QString() : QFileInfo(listPath).completeBaseName();
    // What a file name cannot hold on the desktops the program runs on.
    for (QChar& c : base)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
    return base.isEmpty() ? what : base + QLatin1Char('-') + what;
}

QString ChooseFile(QWidget* parent, const QString& title, const QString& filter, const QString& suffix, bool save,
                   const QString& near, const QString& name) {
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
        if (save) dialog.selectFile((name.isEmpty() ? info.completeBaseName() : name) + '.' + suffix);
    } else if (save && !name.isEmpty()) {
        dialog.selectFile(name + '.' + suffix);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace tolvara::takeoff
