#pragma once
// A helper program started by the game and talked to line by line over its standard input and output
// (the local time server of the headless driver). The program is ended when this object goes.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ChildProcess {
public:
    // Starts `program` with `args` (no shell: the arguments are passed as they are). Null with `error`
    // set when it cannot start.
    static std::unique_ptr<ChildProcess> Start(const std::string& program,
                                               const std::vector<std::string>& args, std::string& error);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool WriteLine(const std::string& line);
    // The next line of its output, or nullopt when it closed its output or `limit` passed.
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit);

    int pid() const { return pid_; }

    // The folder of the running program, to find helpers installed beside it.
    static std::string OwnFolder();

private:
    ChildProcess() = default;
    int pid_ = -1;
    int in_ = -1;  // its standard input
    int out_ = -1; // its standard output
    std::string buffer_;
};

} // namespace engine
