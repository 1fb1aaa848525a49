/*
 * Works out the coefficients of a second-order filter from its type, frequency, sharpness and
 * gain. They are computed in double precision and narrowed to float only at the end, ready for
 * process to use.
 */
#include "playback/biquad.h"

#include <cmath>

// Neither sampleRate nor q may be 0, as both are divisors. The gain matters only to the peaking
// and shelf types.
void Biquad::setCoefficients(int type, double frequency, double sampleRate, double q, double gainDb,
                             bool bandwidthMode)
{
    const double w0 = 2.0 * M_PI * frequency / sampleRate;
    const double sinW = std::sin(w0);
    const double cosW = std::cos(w0);
    const double plainAlpha = sinW / (2.0 * q);
    // In bandwidth mode q is read as octaves and turned into the matching alpha. The shelves use
    // plainAlpha, so the mode does not touch them.
    const double alpha = bandwidthMode ? sinW * std::sinh(std::log(2.0) / 2.0 * q * w0 / sinW) : plainAlpha;
    // The square root of the linear gain: 12 dB gives about 2, and the peaking filter's ratio of a
    // to 1/a makes that about 4 at its centre.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double shelf = 2.0 * std::sqrt(a) * plainAlpha;
    double nb0 = 1.0, nb1 = 0.0, nb2 = 0.0, na0 = 1.0, na1 = 0.0, na2 = 0.0;
    switch (type) {
    case LowPass:
        nb0 = (1.0 - cosW) / 2.0, nb1 = 1.0 - cosW, nb2 = nb0;
        na0 = 1.0 + alpha, na1 = -2.0 * cosW, na2 = 1.0 - alpha;
        break;
    case HighPass:
        nb0 = (1.0 + cosW) / 2.0, nb1 = -(1.0 + cosW), nb2 = nb0;
        na0 = 1.0 + alpha, na1 = -2.0 * cosW, na2 = 1.0 - alpha;
        break;
    case BandPassSkirt:
        // Without bandwidth mode sinW / 2 equals q times alpha, so the gain at the centre is q;
        // the next type keeps it at 1.
        nb0 = sinW / 2.0, nb1 = 0.0, nb2 = -sinW / 2.0;
        na0 = 1.0 + alpha, na1 = -2.0 * cosW, na2 = 1.0 - alpha;
        break;
    case BandPassPeak:
        nb0 = alpha, nb1 = 0.0, nb2 = -alpha;
        na0 = 1.0 + alpha, na1 = -2.0 * cosW, na2 = 1.0 - alpha;
        break;
    case Notch:
        nb0 = 1.0, nb1 = -2.0 * cosW, nb2 = 1.0;
        na0 = 1.0 + alpha, na1 = -2.0 * cosW, na2 = 1.0 - alpha;
        break;
    case AllPass:
        nb0 = 1.0 - alpha, nb1 = -2.0 * cosW, nb2 = 1.0 + alpha;
        na0 = 1.0 + alpha, na1 = -2.0 * cosW, na2 = 1.0 - alpha;
        break;
    case Peaking:
        nb0 = 1.0 + alpha * a, nb1 = -2.0 * cosW, nb2 = 1.0 - alpha * a;
        na0 = 1.0 + alpha / a, na1 = -2.0 * cosW, na2 = 1.0 - alpha / a;
        break;
    case LowShelf:
        nb0 = a * ((a + 1.0) - (a - 1.0) * cosW + shelf);
        nb1 = 2.0 * a * ((a - 1.0) - (a + 1.0) * cosW);
        nb2 = a * ((a + 1.0) - (a - 1.0) * cosW - shelf);
        na0 = (a + 1.0) + (a - 1.0) * cosW + shelf;
        na1 = -2.0 * ((a - 1.0) + (a + 1.0) * cosW);
        na2 = (a + 1.0) + (a - 1.0) * cosW - shelf;
        break;
    case HighShelf:
        nb0 = a * ((a + 1.0) + (a - 1.0) * cosW + shelf);
        nb1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * cosW);
        nb2 = a * ((a + 1.0) + (a - 1.0) * cosW - shelf);
        na0 = (a + 1.0) - (a - 1.0) * cosW + shelf;
        na1 = 2.0 * ((a - 1.0) - (a + 1.0) * cosW);
        na2 = (a + 1.0) - (a - 1.0) * cosW - shelf;
        break;
    default:
        // An unknown type leaves the previous coefficients in force.
        return;
    }
    // Dividing by na0 makes the leading feedback coefficient 1, which is why process has no a0.
    b0 = float(nb0 / na0);
    b1 = float(nb1 / na0);
    b2 = float(nb2 / na0);
    a1 = float(na1 / na0);
    a2 = float(na2 / na0);
}
