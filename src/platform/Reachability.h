#pragma once
// Whether the device has a network and of which kind, in the statuses the system
// reads: -1 not yet known, 0 none, 1 mobile data, 2 Wi-Fi. The app shell starts the
// monitor at launch and stops it at exit; tests set the status themselves.

#include <functional>

namespace platform {

class Reachability {
public:
    enum Status { Unknown = -1, NotReachable = 0, ViaMobileData = 1, ViaWiFi = 2 };
    using ChangeHandler = std::function<void(int status)>;

    static Reachability &shared();

    int status() const;
    // Records a status; a change is reported to the change handler on the main thread.
    void setStatus(int status);
    void setChangeHandler(ChangeHandler handler);

    // Follows the system's network information while Qt has a backend for it; without
    // one the status stays as it is (-1 unless set).
    void startMonitoring();
    void stopMonitoring();

private:
    Reachability() = default;
};

} // namespace platform
