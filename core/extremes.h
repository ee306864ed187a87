#pragma once
// Running extremes for result envelopes. Each function compares one candidate
// with an extreme held by reference and, when the candidate wins, stores it
// with the companions passed beside it (a location, a load-case number, a
// second or third result). A running extreme of exactly 0 counts as not set
// yet: the next candidate always replaces it. Ties never replace.
//
// Arguments: the running extreme and its companions by reference, then the
// candidate and its companions in the same order. The float forms keep shorts
// and floats as companions.

namespace kel {

// Largest signed value.
void checkmax(double& ext, double a);
void checkmax(double& ext, int& i, double a, int ai);
void checkmax(double& ext, double& d, double a, double ad);
void checkmax(double& ext, int& i, double& d, double a, int ai, double ad);
void checkmax(double& ext, int& i, double& d1, double& d2, double a, int ai, double ad1, double ad2);
void checkmax(float& ext, double a);
void checkmax(float& ext, short& i, double a, short ai);
void checkmax(float& ext, float& d, double a, float ad);
void checkmax(float& ext, short& i, float& d, double a, short ai, float ad);
void checkmax(float& ext, short& i, float& d1, float& d2, double a, short ai, float ad1, float ad2);

// Smallest signed value.
void checkmin(double& ext, double a);
void checkmin(double& ext, int& i, double a, int ai);
void checkmin(double& ext, double& d, double a, double ad);
void checkmin(double& ext, int& i, double& d, double a, int ai, double ad);
void checkmin(double& ext, int& i, double& d1, double& d2, double a, int ai, double ad1, double ad2);
void checkmin(float& ext, double a);
void checkmin(float& ext, short& i, double a, short ai);
void checkmin(float& ext, float& d, double a, float ad);
void checkmin(float& ext, short& i, float& d, double a, short ai, float ad);
void checkmin(float& ext, short& i, float& d1, float& d2, double a, short ai, float ad1, float ad2);

// Largest magnitude; the sign of the winner is kept.
void absmax(double& ext, double a);
void absmax(double& ext, double& d, double a, double ad);
void absmax(double& ext, int& i, double& d, double a, int ai, double ad);
void absmax(double& ext, int& i, double& d1, double& d2, double a, int ai, double ad1, double ad2);
void absmax(float& ext, double a);
void absmax(float& ext, float& d, double a, float ad);
void absmax(float& ext, short& i, float& d, double a, short ai, float ad);
void absmax(float& ext, short& i, float& d1, float& d2, double a, short ai, float ad1, float ad2);

// Priority forms: a candidate of higher priority j than the running priority
// k always wins (as does any candidate over an extreme of 0); at equal
// priority the larger signed value wins. No magnitude is taken.
void absmax(double& p, double& v, int& k, double a, double w, int j);
void absmax(double& p, double& v, double& v2, int& k, double a, double w, double w2, int j);
void absmax(float& p, float& v, short& k, double a, float w, short j);
void absmax(float& p, float& v, float& v2, short& k, double a, float w, float w2, short j);

} // namespace kel
