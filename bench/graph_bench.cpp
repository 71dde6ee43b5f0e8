// One whole drawing of the ventilation graph into the bitmap: frame, axes, the three lines, the
// intersection search and the data panel, for the default herd of each animal kind.
#include "animals/herd_reductions.h"
#include "app/driver.h"
#include "device/scripted_device.h"
#include "physics/moist_air.h"

#include <benchmark/benchmark.h>

namespace barnvent {
namespace {

struct GraphBench {
    explicit GraphBench(char kind) : device({}), console(device, graphics), session(console, graphics) {
        Scenario& s = session.scenario;
        setScenarioDefaults(s);
        setHeatCoefficientDefaults(s);
        s.shellUA = 1000;
        s.perimeter = 120;
        s.perimeterFactor = 1.5;
        s.perimeterLoss = s.perimeter * s.perimeterFactor;
        s.insideTemp = 20;
        s.insideRH = 0.75;
        s.insideCO2 = 0.003;
        s.insideVapourPressure = saturationPressure(s.insideTemp) * s.insideRH;
        s.insideHumidityRatio = humidityRatio(s.insideVapourPressure, s.airPressure);
        s.insideAirDensity = moistAirDensity(s.insideTemp, s.insideHumidityRatio, s.airPressure);
        s.animalKind = kind;
        s.pigCount = 70;
        s.pigMass = 88.6;
        switch (kind) {
        case 'a':
            computeDairyHerdPolynomials(s);
            break;
        case 'b':
            sumSwineTotalCoefficients(s);
            computeSwineHerdPolynomials(s);
            break;
        case 'c':
            computeHenHerdPolynomials(s);
            break;
        default:
            computeOtherHerdPolynomials(s);
            break;
        }
    }
    ScriptedDevice device;
    GraphicsScreen graphics;
    Console console;
    Session session;
};

void drawGraph(benchmark::State& state, char kind) {
    GraphBench bench(kind);
    bench.device.setFrameLimit(0);
    const std::vector<Key> answer{Key::character('n')};
    for (auto _ : state) {
        bench.device.addKeys(answer);
        graphPhase(bench.session);
        benchmark::DoNotOptimize(bench.graphics.bitmap());
    }
}

BENCHMARK_CAPTURE(drawGraph, dairy, 'a');
BENCHMARK_CAPTURE(drawGraph, swine, 'b');
BENCHMARK_CAPTURE(drawGraph, hens, 'c');
BENCHMARK_CAPTURE(drawGraph, others, 'd');

} // namespace
} // namespace barnvent

BENCHMARK_MAIN();
