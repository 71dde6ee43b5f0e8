#include "web/web_device.h"

#include "device/key_script.h"
#include "device/snapshot.h"
#include "web/page_calls.h"
#include "web/screen_text.h"

#include <chrono>
#include <cstddef>
#include <exception>
#include <utility>

namespace barnvent {

namespace {

// A key the page's keyboard gave, as a key script writes it. A character that no PC key types
// acts as a key without a name of its own, as in the terminal.
Key pageKey(const std::string& text) {
    try {
        const std::vector<Key> keys = parseKeyScript(text);
        if (keys.size() == 1) return keys.front();
    } catch (const KeyScriptError&) {
    }
    return Key::of(SpecialKey::other);
}

} // namespace

WebDevice::WebDevice(SessionReader reader, SessionFault fault)
    : readSession_(std::move(reader)), sessionFault_(std::move(fault)),
      rgba_(static_cast<std::size_t>(page::frameWidth) * page::frameHeight * 4) {}

void WebDevice::present(const TextScreen& screen, CursorState cursor) {
    // A bell presents the screen as it stands; one that changed nothing is not painted again, so
    // a run of keys that only ring goes as fast as any other.
    if (shownText_ == screen && cursor_ == cursor) return;
    shownGraphics_.reset();
    shownText_ = screen;
    cursor_ = cursor;
    painted_ = false;
    graphShown_ = false;
}

void WebDevice::present(const GraphicsScreen& screen, CursorState cursor) {
    if (shownGraphics_ == screen && cursor_ == cursor) return;
    shownText_.reset();
    shownGraphics_ = screen;
    cursor_ = cursor;
    painted_ = false;
    if (!graphShown_ && graphShownObserver_) graphShownObserver_();
    graphShown_ = true;
}

void WebDevice::paintShownScreen() {
    if (painted_) return;
    painted_ = true;
    if (!shownText_ && !shownGraphics_) return;
    const RgbImage image =
        shownText_ ? renderTextScreen(*shownText_, 1) : renderGraphicsScreen(*shownGraphics_, 1);
    for (std::size_t pixel = 0, count = image.rgb.size() / 3; pixel < count; ++pixel) {
        rgba_[pixel * 4] = image.rgb[pixel * 3];
        rgba_[pixel * 4 + 1] = image.rgb[pixel * 3 + 1];
        rgba_[pixel * 4 + 2] = image.rgb[pixel * 3 + 2];
        rgba_[pixel * 4 + 3] = 0xFF;
    }
    // The screen's words first: the page's print copy of a text screen is made as it paints.
    page::showScreenText(shownText_ ? screenText(*shownText_) : screenText(*shownGraphics_));
    // The graphics screen shows no text cursor.
    page::paint(rgba_.data(), shownGraphics_.has_value(), cursor_.col, cursor_.row,
                cursor_.visible && shownText_.has_value());
}

void WebDevice::letPageRunWhenBusy() {
    const auto now = PageClock::now();
    if (now - pageRanAt_ < busyStretch) return;
    // Painting costs about as much as a tenth of a stretch of work: a few screens a second show
    // how far the session has come without slowing it much.
    if (now - paintedAt_ >= progressInterval) {
        paintShownScreen();
        paintedAt_ = now;
    }
    page::letPageRun();
    pageRanAt_ = PageClock::now();
}

void WebDevice::takePageInput() {
    letPageRunWhenBusy();
    for (;;) {
        page::Input input = page::takeInput();
        switch (input.kind) {
        case page::Input::Kind::none:
            return;
        case page::Input::Kind::key: {
            // Break ends the program at once, ahead of the keys still to come, as Ctrl+Break
            // does; every other key waits its turn behind them.
            const Key key = pageKey(input.text);
            if (key.kind == Key::Kind::breakKey) {
                keys_.push_front(key);
            } else {
                keys_.push_back(key);
            }
            break;
        }
        case page::Input::Kind::startAgain:
            throw NewRunRequest{};
        case page::Input::Kind::playSession:
            if (std::optional<std::vector<Key>> keys = readSession(input))
                throw NewRunRequest{std::move(*keys), {}};
            break;
        case page::Input::Kind::design:
            throw NewRunRequest{{}, std::move(input.text)};
        case page::Input::Kind::paste:
            // Text pasted at the screen is typed into the run as it goes, behind the keys before it.
            if (std::optional<std::vector<Key>> keys = readSession(input))
                keys_.insert(keys_.end(), keys->begin(), keys->end());
            break;
        }
    }
}

std::optional<std::vector<Key>> WebDevice::readSession(const page::Input& input) const {
    try {
        return readSession_(input.text);
    } catch (const std::exception& error) {
        // A session that cannot be followed changes nothing: the run goes on.
        page::showMessage(sessionFault_(error, input.name));
        return std::nullopt;
    }
}

void WebDevice::waitOnPage() {
    paintShownScreen();
    page::waitingForKey(true);
    page::waitForInput();
    page::waitingForKey(false);
    pageRanAt_ = PageClock::now();
}

Key WebDevice::readKey() {
    for (;;) {
        takePageInput();
        if (!keys_.empty()) {
            const Key key = keys_.front();
            keys_.pop_front();
            page::keyTaken(keyRecordText(key));
            return key;
        }
        waitOnPage();
    }
}

bool WebDevice::keyWaiting() {
    takePageInput();
    return !keys_.empty();
}

void WebDevice::waitForKey() {
    for (;;) {
        takePageInput();
        if (!keys_.empty()) return;
        waitOnPage();
    }
}

void WebDevice::bell() {
    paintShownScreen();
    page::ring();
}

void WebDevice::startRun(std::vector<Key> keys) {
    keys_.assign(keys.begin(), keys.end());
    shownText_.reset();
    shownGraphics_.reset();
    painted_ = true;
    graphShown_ = false;
    page::runStarted();
}

NewRunRequest WebDevice::endRun(int exitCode) {
    paintShownScreen();
    page::programEnded(exitCode);
    for (;;) {
        try {
            // Keys typed after the end go nowhere; only a fresh run is waited for.
            takePageInput();
            keys_.clear();
        } catch (NewRunRequest& request) {
            return std::move(request);
        }
        page::waitForInput();
        pageRanAt_ = PageClock::now();
    }
}

} // namespace barnvent
