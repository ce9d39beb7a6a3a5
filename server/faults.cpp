/*
 * Decides which failure each API request gets and builds the failing answers. next() picks the
 * kind, and the caller then asks for the matching answer. One seeded generator serves both the
 * rolls and the choice of status, so a run repeats only when the same requests come in the same
 * order.
 */
#include "faults.h"

namespace demo {

Faults::Faults(const Options &options)
    : m_latencyMs(options.latencyMs), m_failRate(options.failRate), m_malformedRate(options.malformedRate),
      m_dropRate(options.dropRate), m_force401(options.force401), m_dice(options.seed)
{
}

bool Faults::roll(double rate)
{
    if (rate <= 0)
        return false;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    return unit(m_dice) < rate;
}

Faults::Kind Faults::next()
{
    if (m_force401 > 0) {
        --m_force401;
        return Kind::Unauthorized;
    }
    // Each later roll happens only when the earlier ones missed: drop 0.5 and fail 0.5 give server
    // errors on 0.25 of requests.
    if (roll(m_dropRate))
        return Kind::Drop;
    if (roll(m_failRate))
        return Kind::ServerError;
    if (roll(m_malformedRate))
        return Kind::Malformed;
    return Kind::None;
}

Response Faults::serverError()
{
    static const int statuses[] = {500, 502, 503};
    std::uniform_int_distribution<int> pick(0, 2);
    const int status = statuses[pick(m_dice)];
    return Response::json({{"message", "Сервер временно недоступен."}}, status);
}

Response Faults::malformed(Response answer)
{
    answer.contentType = "application/json; charset=utf-8";
    // Half of the real body and a stray brace: never valid JSON, whatever the body was.
    answer.body = answer.body.left(answer.body.size() / 2) + "{\"";
    return answer;
}

Response Faults::unauthorized()
{
    return Response::json({{"message", "Нужно войти заново."}}, 401);
}

} // namespace demo
