/*
 * Keeps one set of faults that the file layer consults through `platform::fileFaults`. The setters
 * reach it through Installed, which also sets the hook. A write budget belongs to a path, so
 * descriptors open on the same path draw on it together.
 */
#include "tests/support/FaultInjection.h"

#include <map>

#include "platform/FileDescriptor.h"

namespace support_test::fault {
namespace {

class Faults : public platform::FileFaults {
  public:
    bool OpenFails(const std::string& path, bool writing) override {
        return open && open(path, writing);
    }
    void Opened(int fd, const std::string& path) override {
        // A descriptor is tracked if its path has a budget at the time of opening, so the budget
        // must be set first.
        if (budgets.count(path)) paths[fd] = path;
    }
    void Closed(int fd) override { paths.erase(fd); }
    int LockWaitError() override { return lockWaitError; }
    std::size_t WriteAllowance(int fd, std::size_t count) override {
        auto at = paths.find(fd);
        if (at == paths.end()) return count;
        std::size_t& left = budgets[at->second];
        // With 10 bytes left, a write of 16 is allowed 10 and the next one 0.
        std::size_t allowed = count < left ? count : left;
        left -= allowed;
        return allowed;
    }

    std::function<bool(const std::string&, bool)> open;
    std::map<std::string, std::size_t> budgets;  // path -> bytes left
    std::map<int, std::string> paths;            // open descriptors of budgeted paths
    int lockWaitError = 0;
};

Faults& Installed() {
    static Faults faults;
    platform::fileFaults = &faults;
    return faults;
}

}  // namespace

void SetOpenFault(std::function<bool(const std::string&, bool)> fault) {
    Installed().open = std::move(fault);
}

void SetWriteBudget(const std::string& path, std::size_t bytes) {
    Installed().budgets[path] = bytes;
}

void SetLockWaitError(int error) { Installed().lockWaitError = error; }

void ClearFaults() {
    Faults& faults = Installed();
    faults.lockWaitError = 0;
    faults.open = nullptr;
    faults.budgets.clear();
    faults.paths.clear();
    // This has to follow the call to Installed above, which sets the hook again.
    platform::fileFaults = nullptr;
}

}  // namespace support_test::fault
