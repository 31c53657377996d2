#pragma once

// The pseudo-random numbers the benchmarks draw their inputs from (xorshift64): the same sequence in
// every run, so that two runs measure the same work.
namespace OstrelBench {

class CRepeatableSequence
{
public:
    unsigned long long Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }

private:
    unsigned long long m_state = 88172645463325252ULL;
};

}  // namespace OstrelBench
