// Simple filters that shape the raw waves: a one-pole low pass (softens), a one-pole high pass
// (thins, and takes out DC), and a state-variable band pass (picks one region: the "pitch" of a
// hiss, the body of a squelch, one formant of a vowel). The cutoff may change every sample.
#pragma once

namespace synth {

class OnePoleLowPass {
public:
    void set_cutoff(double cutoff_hz, double sample_rate);
    double process(double x);

private:
    double coefficient_ = 1.0;
    double state_ = 0.0;
};

// A true one-pole high pass (a zero at DC, unity at the Nyquist frequency); subtracting a low
// pass from the input instead would also dull the highest frequencies.
class OnePoleHighPass {
public:
    void set_cutoff(double cutoff_hz, double sample_rate);
    double process(double x);

private:
    double coefficient_ = 0.0;
    double previous_in_ = 0.0;
    double state_ = 0.0;
};

// Andrew Simper's trapezoidal state-variable filter: stays stable and in tune when its cutoff is
// swept quickly, which the squelches and vowels do all the time. Its output is scaled so that the
// centre frequency passes at unity gain whatever the Q.
class BandPass {
public:
    void set(double centre_hz, double q, double sample_rate);
    double process(double x);

private:
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, k_ = 1.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace synth
