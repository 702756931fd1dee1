#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <cstdio>

#include "phonewords-app/PhonewordsWindow.h"
#include "phonewords-app/StartOptions.h"
#include "phonewords-app/WorkFolder.h"

using util::Status;

namespace {

QStringList RawArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int Print(std::FILE* stream, const QString& text, int status) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace phonewords::app;
    // --help and --version need no display: answer them before Qt looks for one.
    // So does wrong usage when there is no display to start on; with one,
    // the arguments are read again once Qt has taken its own out of them.
    StartOptions early = ParseStartOptions(RawArguments(argc, argv));
    if (!early.start && early.exitStatus == 0) return Print(stdout, early.text, 0);
    bool display = qEnvironmentVariableIsSet("DISPLAY") ||
                   qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                   qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    if (!early.start && !display) return Print(stderr, early.text, early.exitStatus);
    // Without a display Qt would abort; say so in one line instead.
    if (!display) {
        return Print(stderr,
                     "lurovan-phonewords: no display to open the window on "
                     "(neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                     1);
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName("Lurovan");
    QApplication::setApplicationName("lurovan-phonewords");
    QApplication::setDesktopFileName(LUROVAN_PHONEWORDS_APP_ID);
    StartOptions options = ParseStartOptions(QApplication::arguments());
    if (!options.start)
        return Print(options.exitStatus == 0 ? stdout : stderr, options.text, options.exitStatus);

    if (Status entered = EnterWorkFolder(options.directory); !entered.ok()) {
        const QString error = QString::fromStdString(entered.message());
        Print(stderr, QString("lurovan-phonewords: %1\n").arg(error), 1);
        if (options.directory.isEmpty()) {
            QMessageBox::critical(nullptr, "Lurovan Phonewords", error);
        }
        return 1;
    }

    QSettings settings;
    PhonewordsWindow window(settings);
    window.show();
    return QApplication::exec();
}
