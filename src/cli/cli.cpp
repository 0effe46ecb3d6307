#include "cli/cli.h"

#include "core/takeoff/export.h"
#include "core/takeoff/list_file.h"
#include "core/takeoff/xlsx.h"
#include "takeoff/list_printer.h"
#include "toolkit/text.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvara::cli {

namespace {

constexpr int kDone = 0, kFailed = 1, kUsage = 2;

constexpr std::string_view kUsageText =
    "用法：\n"
    "  tolvara                          启动计算器\n"
    "  tolvara export 输入.tolvara 输出.csv|输出.xlsx|输出.pdf\n"
    "                                   把材料清单导出为 CSV、Excel 工作簿或 PDF（按扩展名）\n"
    "  tolvara --help                   显示本说明\n"
    "  tolvara --version                显示版本\n"
    "\n"
    "退出码：0 成功；1 文件无法读取或写入；2 用法错误。\n";

int Usage(std::string_view problem) {
    std::cerr << "tolvara: " << problem << "\n\n" << kUsageText;
    return kUsage;
}

int Failed(std::string_view message) {
    std::cerr << "tolvara: " << message << '\n';
    return kFailed;
}

std::string Native(const QString& text) { return ui::S(text); }

// The list at path, or the message the window would give.
std::optional<takeoff::List> ReadListFile(const QString& path, std::string& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = Native(QStringLiteral("无法打开“%1”：%2").arg(path, file.errorString()));
        return std::nullopt;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(takeoff::kMaxFileBytes) + 1);
    takeoff::ReadResult read = takeoff::ReadList(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), Native(QFileInfo(path).fileName()));
    if (!read.list) error = read.error;
    return std::move(read.list);
}

std::optional<std::string> WriteFile(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        file.commit())
        return std::nullopt;
    return Native(QStringLiteral("无法写入“%1”：%2").arg(path, file.errorString()));
}

int Export(const std::vector<std::string>& args) {
    if (args.size() != 3) return Usage("export 需要一个输入文件和一个输出文件");
    const QString in = QString::fromLocal8Bit(args[1].c_str());
    const QString out = QString::fromLocal8Bit(args[2].c_str());
    const QString kind = QFileInfo(out).suffix().toLower();
    if (kind != "csv" && kind != "xlsx" && kind != "pdf") return Usage("输出文件的扩展名须为 .csv、.xlsx 或 .pdf");
    std::string error;
    const auto list = ReadListFile(in, error);
    if (!list) return Failed(error);
    const std::string date = Native(QDate::currentDate().toString(Qt::ISODate));
    std::optional<std::string> failed;
    if (kind == "csv") {
        failed = WriteFile(out, takeoff::ToCsv(*list));
    } else if (kind == "xlsx") {
        failed = takeoff::WriteXlsx(*list, Native(out), date);
    } else {
        // Fonts and painting need a GUI application; its offscreen platform needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int argc = 1;
        char name[] = "tolvara";
        char* argv[] = {name, nullptr};
        QGuiApplication app(argc, argv);
        ui::SubstituteFonts();
        if (const QString problem = takeoff::WritePdf(*list, out, ui::Q(date)); !problem.isEmpty())
            failed = Native(problem);
    }
    if (failed) return Failed(*failed);
    return kDone;
}

}  // namespace

bool IsCommandLine(int argc, char** argv) {
    if (argc < 2) return false;
    const std::string_view first = argv[1];
    // What starts with a dash and is not ours belongs to Qt (-platform, -style, ...).
    return !first.starts_with('-') || first == "--help" || first == "-h" || first == "--version";
}

int Run(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string& command = args.front();
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsageText;
        return kDone;
    }
    if (command == "--version") {
        std::cout << "tolvara " << TOLVARA_VERSION << '\n';
        return kDone;
    }
    if (command == "export") return Export(args);
    return Usage("未知的命令“" + command + "”");
}

}  // namespace tolvara::cli
