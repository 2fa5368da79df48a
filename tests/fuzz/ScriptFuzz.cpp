// Any bytes as a script: parsed (a bad line is refused with a message) and, when it parses,
// run on a board screen for a bounded number of frames.
#include <cstdint>
#include <string>

#include "BoardDump.h"
#include "GameFuzzSupport.h"
#include "Script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzgame::setUpOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto parsed = desktop::parseScript(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!parsed) return 0;
    auto scene = fuzzgame::start(engine::SettingsStore::openInMemory(), 1);
    desktop::ScriptServices services;
    // Files are not written from fuzzed scripts; the board commands are the real ones.
    services.screenshot = [](const std::string&, std::string& e) {
        e = "no screenshots here";
        return false;
    };
    services.dump = services.screenshot;
    services.put = desktop::putItemOnBoard;
    services.hand = desktop::setItemInHand;
    desktop::ScriptRunner runner(std::move(*parsed), services);
    for (int frame = 0; frame < 600 && runner.runDue() == desktop::ScriptRunner::Status::kRunning; ++frame) {
        fuzzgame::frames(1);
        runner.elapse(1.0 / 60.0);
    }
    fuzzgame::tearDown();
    return 0;
}
