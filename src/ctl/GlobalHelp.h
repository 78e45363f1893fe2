#pragma once

#include <QByteArray>

struct AppPaths;

// vx63ctl --help: every command, option and exit status, ending with where
// this copy's files are.
QByteArray globalHelp(const AppPaths &paths);
