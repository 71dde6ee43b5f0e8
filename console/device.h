#pragma once

#include "console/key.h"

namespace barnvent {

class TextScreen;
class GraphicsScreen;

// Where the text cursor is shown while the program waits: 1-based screen column and row.
struct CursorState {
    int col = 1;
    int row = 1;
    bool visible = true;
    bool operator==(const CursorState&) const = default;
};

// Whether the device can show the 640x200 graphics screen at all.
enum class GraphicsSupport { none, available };

// What shows the PC screen to a person and supplies the keys: the terminal for real use, a key
// script for tests and rendering.
class Device {
public:
    virtual ~Device() = default;
    virtual void present(const TextScreen& screen, CursorState cursor) = 0;     // text mode showing
    virtual void present(const GraphicsScreen& screen, CursorState cursor) = 0; // graphics showing
    virtual Key readKey() = 0;                                                  // blocks until a key
    virtual bool keyWaiting() = 0;                                              // never blocks
    virtual void waitForKey() = 0; // blocks until a key is waiting, without taking it
    virtual void bell() = 0;
    virtual GraphicsSupport graphicsSupport() const = 0;

protected:
    // A device is used through this interface, never copied or moved through it.
    Device() = default;
    Device(const Device&) = default;
    Device(Device&&) = default;
    Device& operator=(const Device&) = default;
    Device& operator=(Device&&) = default;
};

} // namespace barnvent
