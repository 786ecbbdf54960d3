#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"

// Runs the command line in this process and keeps what it printed.
struct CliResult {
    int status;
    std::string out, err;
};

inline CliResult RunVexlo(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = Tovrin::RunCli(args, out, err);
    return {status, out.str(), err.str()};
}
