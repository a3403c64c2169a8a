// The model entry: the only door between the estimation framework and the Tidemoor model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "model/model_state.h"
#include "platform/ports.h"

namespace qv {

// The eleven arguments of every model call, in order, all by reference.
struct ModelCall {
    double& F;                        // objective value (out)
    std::vector<double>& Par;         // parameter vector 0..NPar
    std::vector<double>& Step;        // step sizes 0..NPar
    std::vector<std::string>& Desc;   // descriptions (out at initialization)
    std::vector<std::string>& Codes;  // fuse codes
    std::int16_t& NPar;               // number of parameters (out at initialization)
    std::int32_t CallCode;            // 0 initialize, > 0 evaluate, -1 summary, -2 derivatives
    std::int32_t& NObs;               // number of observations (out at initialization)
    std::vector<double>& Grad;        // gradient (out at -2)
    Array2<double>& Hess;             // Hessian (out at -2)
    std::int32_t& NSample;            // sample size
};

// Initializes (code 0), evaluates (code > 0) or writes the results summary (code -1). The
// platform is used by the simulator and the summary's chi-square diagnostic only.
void MODEL(ModelState& m, Platform& platform, const ModelCall& call);

// The first steps of an evaluation: the range penalties into vars.Penalty and the model
// variables of the vector P (1..NPar), writing back into P what the model form and the
// variance rule change. The engine runs only when the penalty is 0.
void setModelVariables(ModelState& m, std::vector<double>& P, std::int16_t NPar);

void Describe_Parameters(const ModelSettings& settings, std::vector<std::string>& Desc);
void Model_Name(ModelVariables& vars);

}  // namespace qv
