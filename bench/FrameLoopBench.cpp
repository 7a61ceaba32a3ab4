#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
protected:
    void Update() override
    {
        engine::Vec3 e = transform().LocalEulerAngles();
        e.z += 90.0f * engine::Time::DeltaTime();
        transform().SetLocalEulerAngles(e);
    }
};

// One frame of the loop with 500 objects carrying one component each.
void FrameLoop_500Objects(benchmark::State& state)
{
    engine::Engine engine;
    for (int i = 0; i < 500; ++i)
        engine::GameObject::Create("object" + std::to_string(i))->AddComponent<Spinner>();
    engine.Step();
    for (auto _ : state)
        engine.Step();
}
BENCHMARK(FrameLoop_500Objects)->Unit(benchmark::kMicrosecond);

} // namespace
