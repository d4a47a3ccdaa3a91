// Preloaded into the game by the crash-point test: counts the write-side calls on the save's files
// (pwrite, write, fsync, fdatasync, ftruncate, unlink, rename, link) and kills the process with SIGKILL
// right after the Nth has returned.
//   CITYLOOM_KILL_PATH   the save file; calls on any file whose path starts with it count
//   CITYLOOM_KILL_AFTER  N; 0 or unset only counts
//   CITYLOOM_KILL_COUNT  a file that gets the number of calls counted when the process ends normally
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::atomic<long> calls{0};

const char* SavePath() {
    static const char* path = std::getenv("CITYLOOM_KILL_PATH");
    return path;
}

long KillAfter() {
    static const long n = [] {
        const char* v = std::getenv("CITYLOOM_KILL_AFTER");
        return v ? std::strtol(v, nullptr, 10) : 0L;
    }();
    return n;
}

bool OnSave(const char* path) {
    const char* save = SavePath();
    return save && path && std::strncmp(path, save, std::strlen(save)) == 0;
}

bool FdOnSave(int fd) {
    if (!SavePath() || fd < 0) return false;
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    return OnSave(target);
}

void Counted(bool onSave) {
    if (!onSave) return;
    const long n = ++calls;
    if (KillAfter() > 0 && n == KillAfter()) kill(getpid(), SIGKILL);
}

template <typename Fn> Fn Next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

struct Report {
    ~Report() {
        const char* file = std::getenv("CITYLOOM_KILL_COUNT");
        if (!file) return;
        if (FILE* f = std::fopen(file, "w")) {
            std::fprintf(f, "%ld\n", calls.load());
            std::fclose(f);
        }
    }
} report;

} // namespace

extern "C" {

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const bool on = FdOnSave(fd);
    const ssize_t r = real(fd, buf, count, offset);
    Counted(on);
    return r;
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    const bool on = FdOnSave(fd);
    const ssize_t r = real(fd, buf, count, offset);
    Counted(on);
    return r;
}

ssize_t write(int fd, const void* buf, size_t count) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    const bool on = fd > 2 && FdOnSave(fd);
    const ssize_t r = real(fd, buf, count);
    Counted(on);
    return r;
}

int fsync(int fd) {
    static auto real = Next<int (*)(int)>("fsync");
    const bool on = FdOnSave(fd);
    const int r = real(fd);
    Counted(on);
    return r;
}

int fdatasync(int fd) {
    static auto real = Next<int (*)(int)>("fdatasync");
    const bool on = FdOnSave(fd);
    const int r = real(fd);
    Counted(on);
    return r;
}

int ftruncate(int fd, off_t length) {
    static auto real = Next<int (*)(int, off_t)>("ftruncate");
    const bool on = FdOnSave(fd);
    const int r = real(fd, length);
    Counted(on);
    return r;
}

int ftruncate64(int fd, off64_t length) {
    static auto real = Next<int (*)(int, off64_t)>("ftruncate64");
    const bool on = FdOnSave(fd);
    const int r = real(fd, length);
    Counted(on);
    return r;
}

int unlink(const char* path) {
    static auto real = Next<int (*)(const char*)>("unlink");
    const int r = real(path);
    Counted(OnSave(path));
    return r;
}

int rename(const char* from, const char* to) {
    static auto real = Next<int (*)(const char*, const char*)>("rename");
    const int r = real(from, to);
    Counted(OnSave(from) || OnSave(to));
    return r;
}

int renameat2(int olddir, const char* from, int newdir, const char* to, unsigned flags) {
    static auto real = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    const int r = real(olddir, from, newdir, to, flags);
    Counted(OnSave(from) || OnSave(to));
    return r;
}

int link(const char* from, const char* to) {
    static auto real = Next<int (*)(const char*, const char*)>("link");
    const int r = real(from, to);
    Counted(OnSave(from) || OnSave(to));
    return r;
}

} // extern "C"
