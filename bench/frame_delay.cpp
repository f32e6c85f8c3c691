// SPDX-FileCopyrightText: The Radixel developers
// SPDX-License-Identifier: MIT

// Loaded with LD_PRELOAD into a Qt program on Wayland, widens the moment in which
// Qt's frame thread hands a frame back while the main thread hides or frees the
// window: the frame thread waits FRAME_DELAY_MS inside a frame callback's listener
// (its wl_callback_destroy is the listener's first step), for the first
// FRAME_DELAY_COUNT frames only if that is set, and the main thread waits
// FLUSH_DELAY_MS after each flush of its requests. Nothing else changes.

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

struct wl_display;
struct wl_proxy;

namespace {

// libwayland-client comes in with Qt's platform plugin, which is opened after
// this library: looked up there, not among the libraries loaded after this one.
void *WaylandFunction(const char *name)
{
    return dlsym(dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD), name);
}

bool OnMainThread()
{
    return syscall(SYS_gettid) == getpid();
}

int EnvironmentNumber(const char *name, int otherwise)
{
    const char *value = std::getenv(name);
    return value ? std::atoi(value) : otherwise;
}

void Wait(const char *name)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(EnvironmentNumber(name, 0)));
}

} // namespace

extern "C" void wl_proxy_destroy(wl_proxy *proxy)
{
    static const auto real = reinterpret_cast<void (*)(wl_proxy *)>(WaylandFunction("wl_proxy_destroy"));
    static std::atomic<int> frames{0};
    const int count = EnvironmentNumber("FRAME_DELAY_COUNT", -1);
    if (!OnMainThread() && (count < 0 || frames++ < count))
        Wait("FRAME_DELAY_MS");
    real(proxy);
}

extern "C" int wl_display_flush(wl_display *display)
{
    static const auto real = reinterpret_cast<int (*)(wl_display *)>(WaylandFunction("wl_display_flush"));
    const int result = real(display);
    if (OnMainThread())
        Wait("FLUSH_DELAY_MS");
    return result;
}
