#pragma once
// Fault injection for tests: latency, server errors, broken JSON, dropped
// connections and forced 401s, decided per API request with a seeded die.
#include "http.h"
#include "options.h"

#include <random>

namespace demo {

class Faults {
public:
    enum class Kind { None, ServerError, Malformed, Drop, Unauthorized };

    explicit Faults(const Options &options);

    int latencyMs() const { return m_latencyMs; }
    // What to do with the next API request; counts down the forced 401s.
    Kind next();
    // A 500, 502 or 503 answer.
    Response serverError();
    // The answer with its JSON body cut short, so that it no longer parses.
    static Response malformed(Response answer);
    static Response unauthorized();

private:
    bool roll(double rate);

    int m_latencyMs;
    double m_failRate;
    double m_malformedRate;
    double m_dropRate;
    int m_force401;
    std::mt19937 m_dice;
};

} // namespace demo
