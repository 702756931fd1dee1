#pragma once

// The command line of lurovan-phonewords:
//   lurovan-phonewords [-C DIR] | --help | --version

#include <QString>
#include <QStringList>

namespace phonewords::app {

struct StartOptions {
    bool start = false;  // false: end at once with `exitStatus`, having printed `text`
    int exitStatus = 0;  // 0 for --help and --version, 2 for wrong usage
    QString text;        // for standard output (status 0) or standard error
    QString directory;   // -C DIR; empty for the user's own folder
};

// Reads the arguments, the program's name first.
StartOptions ParseStartOptions(const QStringList& arguments);

}  // namespace phonewords::app
