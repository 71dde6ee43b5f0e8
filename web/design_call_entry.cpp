// The design view's one way into the program. The answers are worked out by code built without
// landing pads (it never waits for a key); a request that fails there is caught here, so that the
// page always gets an answer.
#include "web/design_calls.h"

#include <cstdlib>
#include <emscripten.h>
#include <exception>
#include <string>

// clang-format off
EM_JS(int, pageDesignRequest, (char** text), {
    const bytes = Module.barnventPage.designRequest();
    const at = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, at);
    HEAP32[text >> 2] = at;
    return bytes.length;
});
EM_JS(void, pageDesignAnswer, (const char* text, int length),
      { Module.barnventPage.designAnswer(UTF8ToString(text, length)); });
// clang-format on

namespace {
std::string answerOf(const std::string& request) {
    try {
        return barnvent::page::designAnswer(request);
    } catch (const std::exception& error) {
        return barnvent::page::failedAnswer(error.what());
    }
}
} // namespace

// Takes the page's request and hands back the answer before it returns.
extern "C" EMSCRIPTEN_KEEPALIVE void barnventDesignCall() {
    char* text = nullptr;
    const int length = pageDesignRequest(&text);
    const std::string request(text, static_cast<std::size_t>(length));
    std::free(text); // NOLINT(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory): the page
                     // allocates with malloc
    const std::string answer = answerOf(request);
    pageDesignAnswer(answer.data(), static_cast<int>(answer.size()));
}
