/*
 * Runs one text command per call against the engine and answers with one line of JSON. Execute
 * parses the line, finds its op in the table the constructor fills and calls that handler.
 * Handlers read their arguments through the checked readers below and throw CommandError for what
 * they cannot use, which Execute turns into an error reply. Some commands, such as touch, only
 * queue input, while press and key also step the engine before they reply. The quit flag outlasts
 * its command and stops later frame runs.
 */
#include "app/AutomationDriver.h"

#include "app/GameObserver.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/input/Keyboard.h"
#include "engine/render/KeyQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TouchQueue.h"
#include "engine/store/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace app {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// One typo must not hang a driver: longer runs are split into several commands.
constexpr int64_t kMostFrames = 10'000'000;
// One day, 86400 seconds. The error text in Wait spells that figure out, so the two must change
// together.
constexpr double kMostSeconds = 24 * 60 * 60;

// A command that cannot be carried out; its message becomes the reply's error.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns a reference into the command, valid only as long as the command is; the typed readers
// below copy the value out. A missing field throws, so they need no null check.
const json& Field(const json& command, const char* name)
{
    auto it = command.find(name);
    if (it == command.end())
        throw CommandError(std::string("missing field '") + name + "'");
    return *it;
}

double Number(const json& command, const char* name)
{
    const json& value = Field(command, name);
    // Whole numbers and fractions both pass, but a number in quotes does not.
    if (!value.is_number())
        throw CommandError(std::string("field '") + name + "' must be a number");
    return value.get<double>();
}

int64_t Integer(const json& command, const char* name)
{
    const json& value = Field(command, name);
    // The test looks at how the number was written: 5 passes, while 5.0 is parsed as floating
    // point and refused.
    if (!value.is_number_integer())
        throw CommandError(std::string("field '") + name + "' must be a whole number");
    // A whole number past the signed 64-bit range parses as unsigned; read as signed it would wrap.
    if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        throw CommandError(std::string("field '") + name + "' is too large");
    return value.get<int64_t>();
}

// A point far off the canvas still reaches the game, but one past a float's range cannot be held.
float ScreenCoordinate(const json& command, const char* name)
{
    double value = Number(command, name);
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused too. The test comes before the cast because a double beyond a float's range cannot
    // be converted.
    if (!(std::abs(value) <= kFarthestPixel))
        throw CommandError(std::string("field '") + name + "' must be a screen coordinate within "
            + std::to_string(int64_t(kFarthestPixel)) + " pixels of the canvas");
    return static_cast<float>(value);
}

std::string Text(const json& command, const char* name)
{
    const json& value = Field(command, name);
    if (!value.is_string())
        throw CommandError(std::string("field '") + name + "' must be a text");
    return value.get<std::string>();
}

bool Boolean(const json& command, const char* name)
{
    const json& value = Field(command, name);
    // Only JSON true and false pass; 0, 1 and "true" are refused.
    if (!value.is_boolean())
        throw CommandError(std::string("field '") + name + "' must be true or false");
    return value.get<bool>();
}

// The start of each successful reply. The ordered type keeps fields in the order they were added,
// so "ok" comes first and handlers append after it.
ordered_json Ok()
{
    return ordered_json { { "ok", true } };
}

} // namespace

AutomationDriver::AutomationDriver(engine::Engine& engine)
    : engine(engine)
{
    // Wraps a member function as a callable taking the command. The wrappers hold this, so the
    // handlers of a copied or moved driver would still call the original object.
    auto bind = [this](auto method) { return [this, method](const json& c) { return (this->*method)(c); }; };
    // A new command needs a handler and an entry here; an op not in the table gets the "unknown
    // op" reply. The state entry has its own lambda because Snapshot takes no command and so does
    // not fit bind.
    handlers = {
        { "frames", bind(&AutomationDriver::Frames) },
        { "wait", bind(&AutomationDriver::Wait) },
        { "state", [this](const json&) { return Snapshot(); } },
        { "touch", bind(&AutomationDriver::Touch) },
        { "tap_card", bind(&AutomationDriver::TapCard) },
        { "drag_card", bind(&AutomationDriver::DragCard) },
        { "press", bind(&AutomationDriver::Press) },
        { "ads", bind(&AutomationDriver::Ads) },
        { "offerwall_credit", bind(&AutomationDriver::OfferwallCredit) },
        { "set_store", bind(&AutomationDriver::SetStore) },
        { "clock", bind(&AutomationDriver::Clock) },
        { "seed", bind(&AutomationDriver::Seed) },
        { "focus", bind(&AutomationDriver::Focus) },
        { "pause", bind(&AutomationDriver::Pause) },
        { "screenshot", bind(&AutomationDriver::Screenshot) },
        { "key", bind(&AutomationDriver::Key) },
        { "quit", bind(&AutomationDriver::Quit) },
    };
}

// A bad line yields a reply with "ok" false and an "error" text rather than an exception, so the
// caller can go on with the next line. What a handler did before it threw is not undone.
std::string AutomationDriver::Execute(std::string_view line)
{
    ordered_json reply;
    try {
        // The parser stops at a NUL byte and would run the command before it as if it were the
        // whole line, so the line is refused whole.
        if (line.find('\0') != std::string_view::npos)
            throw CommandError("the line holds a NUL byte, which no command may hold; nothing of it was run");
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            throw CommandError("an empty line is not a command");
        json command = json::parse(line);
        if (!command.is_object())
            throw CommandError("a command must be a JSON object");
        auto op = command.find("op");
        if (op == command.end() || !op->is_string())
            throw CommandError("missing field 'op'");
        auto handler = handlers.find(op->get<std::string>());
        if (handler == handlers.end())
            throw CommandError("unknown op '" + op->get<std::string>() + "'");
        reply = handler->second(command);
    } catch (const json::parse_error& e) {
        // This catch must stand before the one for std::exception, which is a base of parse_error
        // and would otherwise take it without the "malformed command" prefix.
        reply = { { "ok", false }, { "error", std::string("malformed command: ") + e.what() } };
    } catch (const std::exception& e) {
        reply = { { "ok", false }, { "error", e.what() } };
    }
    // An indent of -1 keeps the reply on one line. The replace handler puts a substitute character
    // where a text is not valid UTF-8; the default would throw, and this call is outside the try.
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

ordered_json AutomationDriver::Frames(const json& command)
{
    int64_t n = Integer(command, "n");
    if (n < 0)
        throw CommandError("field 'n' must not be negative");
    if (n > kMostFrames)
        throw CommandError("field 'n' is too large (at most " + std::to_string(kMostFrames) + " frames)");
    // The flag is tested before each step, so after a quit command this runs no frame and still
    // replies ok. An n of 0 does the same.
    for (int64_t i = 0; i < n && !quit; ++i)
        engine.Step();
    return Ok();
}

ordered_json AutomationDriver::Wait(const json& command)
{
    double seconds = Number(command, "s");
    // A NaN is not below 0, so the finite test is what catches it.
    if (seconds < 0 || !std::isfinite(seconds))
        throw CommandError("field 's' must be a number of seconds, not negative");
    if (seconds > kMostSeconds)
        throw CommandError("field 's' is too large (at most one day, 86400 seconds)");
    engine.RunFor(seconds);
    return Ok();
}

ordered_json AutomationDriver::Touch(const json& command)
{
    std::string phase = Text(command, "phase");
    engine::TouchEvent event;
    if (phase == "down")
        event.phase = engine::TouchEvent::Phase::Down;
    else if (phase == "move")
        event.phase = engine::TouchEvent::Phase::Move;
    else if (phase == "up")
        event.phase = engine::TouchEvent::Phase::Up;
    else
        throw CommandError("field 'phase' must be \"down\", \"move\" or \"up\"");
    // Both coordinates are read before the push, so a bad "y" leaves nothing in the queue.
    event.position = { ScreenCoordinate(command, "x"), ScreenCoordinate(command, "y") };
    // The event is only queued and no frame runs here. The game can react once a later command
    // steps the engine, so a tap is a down, a frame, an up and another frame.
    engine::TouchQueue::Install(engine).Push(event);
    return Ok();
}

ordered_json AutomationDriver::Press(const json& command)
{
    std::string name = Text(command, "button");
    GameObserver observer(engine);
    // Found once and used for both events, so the release lands where the press did even if the
    // button moves in the frame between.
    auto point = observer.ButtonCentre(name);
    auto& queue = engine::TouchQueue::Install(engine);
    queue.Push({ engine::TouchEvent::Phase::Down, point });
    engine.Step();
    // Read after the press and before the release, since the release may close the panel and
    // change what lies at the point. The reply is ok whatever was on top, so a driver must compare
    // "hit" with what it meant to press.
    std::string hit = observer.TopmostAt(point);
    queue.Push({ engine::TouchEvent::Phase::Up, point });
    engine.Step();
    ordered_json reply = Ok();
    reply["hit"] = hit;
    return reply;
}

ordered_json AutomationDriver::TapCard(const json& command)
{
    return TableTapCard(engine, command);
}

ordered_json AutomationDriver::DragCard(const json& command)
{
    return TableDragCard(engine, command);
}

ordered_json AutomationDriver::SetStore(const json& command)
{
    std::string key = Text(command, "key");
    auto* system = engine.GetSystem<engine::StoreSystem>();
    if (!system)
        throw CommandError("the game has no store");
    engine::KeyValueStore& store = system->Get();
    // When a command carries both fields, "int" wins and "text" is ignored.
    if (command.contains("int")) {
        // The game's values are 32-bit; a larger one would be read back as something else.
        int64_t value = Integer(command, "int");
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            throw CommandError("field 'int' must fit 32 bits (-2147483648 to 2147483647)");
        store.SetInt(key, value);
    } else if (command.contains("text"))
        store.SetString(key, Text(command, "text"));
    else
        throw CommandError("missing field 'int' or 'text'");
    // Flushed at once, so an ok reply means the store accepted the write.
    if (!store.Flush())
        throw CommandError("the store could not be written");
    return Ok();
}

ordered_json AutomationDriver::Clock(const json& command)
{
    std::string local = Text(command, "local");
    auto moment = engine::LocalDateTime::Parse(local);
    // A text that does not parse leaves the clock as it was.
    if (!moment)
        throw CommandError("field 'local' must be a local time like \"2026-01-31T23:59:30\"");
    engine.GetWallClock().SetLocal(*moment);
    return Ok();
}

ordered_json AutomationDriver::Seed(const json& command)
{
    // The cast keeps the low 32 bits: 4294967297 seeds as 1, and -1 as 4294967295.
    engine::Random::InitState(static_cast<uint32_t>(Integer(command, "n")));
    return Ok();
}

ordered_json AutomationDriver::Focus(const json& command)
{
    engine.SendApplicationFocus(Boolean(command, "value"));
    return Ok();
}

ordered_json AutomationDriver::Pause(const json& command)
{
    engine.SendApplicationPause(Boolean(command, "value"));
    return Ok();
}

ordered_json AutomationDriver::Screenshot(const json& command)
{
    std::string path = Text(command, "path");
    auto* render = engine.GetSystem<engine::RenderSystem>();
    if (!render)
        throw CommandError("the game has no renderer");
    std::string why;
    // The renderer puts the reason for a failure in why, which goes into the reply together with
    // the path.
    if (!render->Screenshot(path, why))
        throw CommandError("the screenshot could not be written to '" + path + "': " + why);
    return Ok();
}

ordered_json AutomationDriver::Key(const json& command)
{
    std::string text = Text(command, "key");
    // Parsed before anything is queued, so an unknown key name runs no frame.
    auto chord = engine::KeyChord::Parse(text);
    if (!chord)
        throw CommandError("field 'key' must be a key name with optional modifiers, like \"Space\", \"H\" or "
                           "\"Ctrl+Z\"");
    // Pressed in one frame and released in the next, as a quick key press arrives from a keyboard,
    // through the same queue the window fills.
    engine::Keyboard::Install(engine);
    auto& keys = engine::KeyQueue::Install(engine);
    keys.Push({ true, chord->key, chord->modifiers });
    engine.Step();
    keys.Push({ false, chord->key, chord->modifiers });
    engine.Step();
    ordered_json reply = Ok();
    // Sends back the chord as parsed, so the driver can see how its text was understood.
    reply["key"] = chord->ToString();
    return reply;
}

ordered_json AutomationDriver::Quit(const json&)
{
    // Stops nothing by itself: the flag ends frame runs, and the flush writes out pending store
    // changes. A game without a store is no error here, unlike in SetStore.
    quit = true;
    if (auto* system = engine.GetSystem<engine::StoreSystem>())
        system->Get().Flush();
    return Ok();
}

// Gathers the whole game state into one reply without stepping a frame, so it shows the game as
// the last command left it.
ordered_json AutomationDriver::Snapshot() const
{
    GameObserver observer(engine);
    ordered_json state = Ok();
    state["frame"] = engine.frameCount;
    state["time"] = engine.GetClock().GameTime();
    state["realtime"] = engine.GetClock().RealTime();
    state["scene"] = engine.Scenes().GetActiveScene().Name();
    state["table"] = observer.Table();
    state["clock"] = observer.ScoreClock();
    state["economy"] = observer.Economy();
    state["panels"] = observer.Panels();
    state["tip"] = observer.Tip();
    state["menu"] = observer.Menu();

    // Starts as an empty object, so "store" is present in the reply even when the game has no
    // store; the URL list below does the same with an empty array.
    ordered_json store = ordered_json::object();
    if (auto* system = engine.GetSystem<engine::StoreSystem>()) {
        for (const auto& [key, value] : system->Get().Entries()) {
            // An entry is either a 64-bit integer or a text, and each keeps its type in the JSON.
            // A third kind of value would make the std::get below throw and turn the whole reply
            // into an error.
            if (const auto* number = std::get_if<int64_t>(&value))
                store[key] = *number;
            else
                store[key] = std::get<std::string>(value);
        }
    }
    state["store"] = std::move(store);
    state["ads"] = observer.AdsState();
    ordered_json urls = ordered_json::array();
    if (auto* application = engine.GetSystem<engine::Application>()) {
        for (const auto& url : application->OpenedUrls())
            urls.push_back(url);
    }
    state["openedUrls"] = std::move(urls);
    state["stats"] = observer.Stats();
    state["focus"] = observer.Focus();
    state["tasks"] = observer.Tasks();
    state["cashOut"] = observer.CashOut();
    state["balloon"] = observer.Balloon();
    // Takes the reply itself rather than returning one value for a single field.
    observer.AddSocial(state);
    return state;
}

} // namespace app
