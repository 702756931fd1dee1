/*
 * Settles the command line by a fixed order of checks: parse errors, then help, then version, then
 * stray arguments and -C. The first check that applies fills in the text and returns with `start`
 * still false; only a list that passes them all sets it. Nothing is printed and the process is not
 * ended here, so main can call this both before and after Qt takes out its own arguments.
 */
#include "phonewords-app/StartOptions.h"

#include <QCommandLineParser>

#include "res/VersionRecord.h"

namespace phonewords::app {
namespace {

constexpr const char* kUsage = "usage: lurovan-phonewords [-C DIR] | --help | --version\n";
constexpr const char* kHelp =
    "Finds the phonewords of a phone number, reads phonewords back into the digits to\n"
    "dial, and ranks lists of numbers by their best phoneword.\n\n"
    "%1\n"
    "Options:\n"
    "  -C DIR          Work in DIR instead of ~/.local/share/lurovan\n"
    "  -h, --help      Print this help and exit\n"
    "  --version       Print the version and exit\n";

}  // namespace

StartOptions ParseStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    QCommandLineOption directory("C", {}, "DIR");
    QCommandLineOption help(QStringList{"h", "help"}, {});
    QCommandLineOption version("version", {});
    parser.addOptions({directory, help, version});

    StartOptions options;
    auto usage = [&](const QString& message) {
        options.exitStatus = 2;
        options.text = QString("lurovan-phonewords: %1\n%2").arg(message, kUsage);
        return options;
    };
    // parse() only reports an error, where process() would print and exit by itself.
    if (!parser.parse(arguments)) return usage(parser.errorText());
    // Tested before the stray arguments, so "--help extra" still prints the help with status 0.
    if (parser.isSet(help)) {
        options.text = QString(kHelp).arg(kUsage);
        return options;
    }
    if (parser.isSet(version)) {
        options.text = QString("lurovan-phonewords %1\n")
                           .arg(QString::fromLatin1(res::kFileVersionString.data(),
                                                    res::kFileVersionString.size()));
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return usage(QString("unexpected argument '%1'").arg(parser.positionalArguments().front()));
    }
    if (parser.values(directory).size() > 1) return usage("option '-C' given more than once");
    options.directory = parser.value(directory);
    // isSet() tells -C "" from no -C at all: both leave `directory` empty, which would select the
    // user's own folder.
    if (parser.isSet(directory) && options.directory.isEmpty()) {
        return usage("option '-C' needs a directory");
    }
    options.start = true;
    return options;
}

}  // namespace phonewords::app
