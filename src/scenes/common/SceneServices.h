#pragma once

namespace engine {

class ScriptedAdvertisingService;
class World;

// The advertising service a test scene answers by script, in place of the simulated one the
// game runs with; the world keeps it. The progress stays in the world's own in-memory store.
ScriptedAdvertisingService* UseScriptedAdvertising(World& world);

}  // namespace engine
