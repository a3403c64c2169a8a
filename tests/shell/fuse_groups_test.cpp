/*
 * Checks how parameters that share a link code are tied together. Build_FuseGroups reads the codes
 * of a ParamSet, fills the group tables and evens out values and steps in the set itself;
 * Apply_Fuses then uses the set and the tables to tie a separate work vector. The tables must be
 * built before they are applied, and built again after codes are edited. Build_FreeIndex is
 * checked on its own: it lists the parameters whose step is not 0. Arrays are indexed from 1, so
 * the expected vectors begin with a filler element.
 */
#include "shell/fuse_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qv::EvaluateState;
using qv::FreeParams;
using qv::FuseGroups;
using qv::ParamSet;

// A parameter set of codes.size() parameters; element 0 is the unused slot. Parameter i has
// the value i and the step 0.1 * i unless `values` says otherwise.
ParamSet makeSet(const std::vector<std::string>& codes, std::vector<double> values = {}) {
    ParamSet par;
    par.NPar = static_cast<std::int16_t>(codes.size());
    par.LinkCode.push_back("~~");
    par.LinkCode.insert(par.LinkCode.end(), codes.begin(), codes.end());
    par.ParValue.assign(codes.size() + 1, 0);
    par.StepSize.assign(codes.size() + 1, 0);
    par.ParDesc.assign(codes.size() + 1, "");
    for (std::size_t i = 1; i <= codes.size(); ++i) {
        // `values` has no unused slot, hence the shift: {9, 1, ...} gives parameter 2 the value 1.
        // When it is not empty it must hold one value for each code, or this reads past its end.
        par.ParValue[i] = values.empty() ? static_cast<double>(i) : values[i - 1];
        par.StepSize[i] = 0.1 * static_cast<double>(i);
    }
    return par;
}

// With no profile running, the lowest-numbered member of a group leads it.
const EvaluateState kNoProfile{};

TEST(FuseGroups, MembersTakeTheLeadersValueAndLoseTheirStep) {
    // Codes A on parameters 2, 5 and 7 with values 1, 2 and 3.
    ParamSet par = makeSet({"~~", "A", "~~", "~~", "A", "~~", "A"}, {9, 1, 9, 9, 2, 9, 3});
    FuseGroups fuse;
    qv::Build_FuseGroups(par, fuse);
    // Parameter 2 is the first with code A and leads, so the 2 at parameter 5 and the 3 at
    // parameter 7 both become 1.
    EXPECT_EQ(par.ParValue, (std::vector<double>{0, 9, 1, 9, 9, 1, 9, 1}));
    EXPECT_EQ(par.StepSize[2], 0.2);
    EXPECT_EQ(par.StepSize[5], 0);
    EXPECT_EQ(par.StepSize[7], 0);
    EXPECT_EQ(par.StepSize[1], 0.1);
    // The product is repeated from makeSet because 0.1 * 6 is not the double nearest to 0.6 and
    // the comparison is exact.
    EXPECT_EQ(par.StepSize[6], 0.1 * 6);
    ASSERT_EQ(fuse.NFuse, 1);
    EXPECT_EQ(fuse.FuseCode[1], "A");
    EXPECT_EQ(fuse.FuseCount[1], 3);
    EXPECT_EQ(fuse.FuseValue[1], 1);
}

TEST(FuseGroups, ALoneCodeBecomesUnfusedAndKeepsValueAndStep) {
    ParamSet par = makeSet({"~~", "~~", "B", "~~"});
    FuseGroups fuse;
    qv::Build_FuseGroups(par, fuse);
    // The code is cleared in the parameter set itself, not just in the tables.
    EXPECT_EQ(par.LinkCode[3], "~~");
    EXPECT_EQ(par.ParValue[3], 3);
    EXPECT_EQ(par.StepSize[3], 0.1 * 3);
    // The group stays in the tables with its count of 1 and ties nothing.
    ASSERT_EQ(fuse.NFuse, 1);
    EXPECT_EQ(fuse.FuseCount[1], 1);
    std::vector<double> vec{0, 10, 20, 30, 40};
    qv::Apply_Fuses(vec, par, fuse, kNoProfile);
    EXPECT_EQ(vec, (std::vector<double>{0, 10, 20, 30, 40}));
}

TEST(FuseGroups, CodesCompareExactly) {
    ParamSet par = makeSet({"AB", "B", "AB", "B", "a", "A", "a"});
    FuseGroups fuse;
    qv::Build_FuseGroups(par, fuse);
    ASSERT_EQ(fuse.NFuse, 4);
    // Groups are numbered in the order their codes first appear, from 1. "AB" does not match "B",
    // and "a" does not match "A".
    EXPECT_EQ(std::vector<std::string>(fuse.FuseCode.begin() + 1, fuse.FuseCode.begin() + 5),
              (std::vector<std::string>{"AB", "B", "a", "A"}));
    // Comparing up to end() also fixes the table's length: four groups and the unused slot.
    EXPECT_EQ(std::vector<std::int16_t>(fuse.FuseCount.begin() + 1, fuse.FuseCount.end()),
              (std::vector<std::int16_t>{2, 2, 2, 1}));
    // Parameter 3 takes 1 from parameter 1, 4 takes 2 from 2, and 7 takes 5 from 5. Parameter 6 is
    // alone with "A" and keeps 6.
    EXPECT_EQ(par.ParValue, (std::vector<double>{0, 1, 2, 1, 2, 5, 6, 5}));
    EXPECT_EQ(par.LinkCode[6], "~~");
    EXPECT_EQ(par.LinkCode[5], "a");
}

TEST(FuseGroups, OneTildeIsUnfusedLikeTwo) {
    // What the model's initialization leaves behind until algorithm data are loaded.
    ParamSet par = makeSet({"~", "A", "~", "A", "~~"});
    // Build_FuseGroups changes its argument, so a second, untouched set is kept for comparison.
    const ParamSet before = makeSet({"~", "A", "~", "A", "~~"});
    FuseGroups fuse;
    qv::Build_FuseGroups(par, fuse);
    ASSERT_EQ(fuse.NFuse, 1);
    EXPECT_EQ(fuse.FuseCode[1], "A");
    EXPECT_EQ(par.LinkCode, before.LinkCode);
    // Parameters 1 and 3 share "~" yet keep 1 and 3; were it taken for a code, parameter 3 would
    // become 1.
    EXPECT_EQ(par.ParValue, (std::vector<double>{0, 1, 2, 3, 2, 5}));
    EXPECT_EQ(par.StepSize[1], before.StepSize[1]);
    EXPECT_EQ(par.StepSize[3], before.StepSize[3]);

    std::vector<double> vec{0, 10, 20, 30, 40, 50};
    qv::Apply_Fuses(vec, par, fuse, kNoProfile);
    EXPECT_EQ(vec, (std::vector<double>{0, 10, 20, 30, 20, 50}));
}

TEST(FuseGroups, RebuildAfterAnEditForgetsTheOldGroups) {
    ParamSet par = makeSet({"A", "A", "B", "B"});
    FuseGroups fuse;
    qv::Build_FuseGroups(par, fuse);
    ASSERT_EQ(fuse.NFuse, 2);
    // Whole arrays are replaced here, so the unused slot 0 has to be supplied too.
    par.LinkCode = {"~~", "~~", "~~", "C", "C"};
    par.ParValue = {0, 1, 2, 3, 4};
    qv::Build_FuseGroups(par, fuse);
    ASSERT_EQ(fuse.NFuse, 1);
    EXPECT_EQ(fuse.FuseCode[1], "C");
    EXPECT_EQ(fuse.FuseCount[1], 2);
    EXPECT_EQ(fuse.FuseValue[1], 3);
    EXPECT_EQ(par.ParValue[4], 3);
}

TEST(ApplyFuses, NoGroupsChangesNothing) {
    ParamSet par = makeSet({"~~", "~~", "~~"});
    FuseGroups fuse;
    qv::Build_FuseGroups(par, fuse);
    EXPECT_EQ(fuse.NFuse, 0);
    // Apply_Fuses can write steps into the parameter set, so these are compared as well as the
    // vector.
    const std::vector<double> steps = par.StepSize;
    std::vector<double> vec{0, 7, 8, 9};
    qv::Apply_Fuses(vec, par, fuse, kNoProfile);
    EXPECT_EQ(vec, (std::vector<double>{0, 7, 8, 9}));
    EXPECT_EQ(par.StepSize, steps);
}

// Group A on parameters 2, 5 and 7 after Build_FuseGroups; a work vector whose entries for
// the group are 1 (leader), 4 and 9.
class ApplyFusesOnWorkVector : public ::testing::Test {
protected:
    void SetUp() override {
        // The set's values are 1 to 7, so the group's value there becomes 2. The work vector's
        // leader is 1 instead, which shows whether followers are filled from the vector or from
        // the set.
        par = makeSet({"~~", "A", "~~", "~~", "A", "~~", "A"});
        qv::Build_FuseGroups(par, fuse);
        vec = {0, 11, 1, 13, 14, 4, 16, 9};
    }
    ParamSet par;
    FuseGroups fuse;
    std::vector<double> vec;
};

TEST_F(ApplyFusesOnWorkVector, FollowersTakeTheLeadersValueAndStepZero) {
    par.StepSize[5] = 0.5;  // as a minimizer's step set might leave it
    const std::vector<double> values = par.ParValue;
    qv::Apply_Fuses(vec, par, fuse, kNoProfile);
    EXPECT_EQ(vec, (std::vector<double>{0, 11, 1, 13, 14, 1, 16, 1}));
    EXPECT_EQ(par.StepSize[5], 0);
    EXPECT_EQ(par.StepSize[7], 0);
    EXPECT_EQ(par.StepSize[2], 0.2);
    EXPECT_EQ(par.ParValue, values);  // the work vector is not the parameter set
}

TEST_F(ApplyFusesOnWorkVector, ProfiledFollowerLeadsTheMembersAboveIt) {
    for (bool bayes : {false, true}) {
        EvaluateState eval;
        (bayes ? eval.BayesProfileOn : eval.MLProfileOn) = true;
        // Build_FuseGroups has left parameter 5 with step 0, which the profile rule needs.
        // Parameter 5 then keeps its 4 and passes it to 7, while leader 2 keeps 1.
        eval.ProfPar = 5;
        // Apply_Fuses works in place, so each round starts from a fresh copy.
        std::vector<double> v = vec;
        qv::Apply_Fuses(v, par, fuse, eval);
        EXPECT_EQ(v, (std::vector<double>{0, 11, 1, 13, 14, 4, 16, 4})) << "bayes " << bayes;
    }
}

TEST_F(ApplyFusesOnWorkVector, ProfileRuleNeedsTheProfileAndAFixedStep) {
    EvaluateState eval;
    eval.ProfPar = 5;  // no profile running
    std::vector<double> v = vec;
    qv::Apply_Fuses(v, par, fuse, eval);
    EXPECT_EQ(v, (std::vector<double>{0, 11, 1, 13, 14, 1, 16, 1}));

    eval.MLProfileOn = true;
    par.StepSize[5] = 0.3;  // the profiled parameter is still free: it follows
    v = vec;
    qv::Apply_Fuses(v, par, fuse, eval);
    EXPECT_EQ(v, (std::vector<double>{0, 11, 1, 13, 14, 1, 16, 1}));
    // The step is 0 after the call, so another call with the same state would meet the profile
    // rule and let parameter 5 lead.
    EXPECT_EQ(par.StepSize[5], 0);
}

TEST(FuseFreeIndex, ListsParametersWithNonZeroSteps) {
    ParamSet par = makeSet({"~~", "~~", "~~", "~~"});
    par.StepSize = {0, 0.1, 0, 0.2, 0};
    FreeParams free;
    // Room for four parameters and the unused slot is made before the call.
    free.FreeIdx.assign(5, 0);
    free.FreeValue.assign(5, 0);
    free.FreeStep.assign(5, 0);
    EvaluateState eval;
    // Set to 1 beforehand so that the reset to 0 by Build_FreeIndex can be seen.
    eval.ProfValid = 1;
    qv::Build_FreeIndex(par, free, eval);
    EXPECT_EQ(free.NFree, 2);
    EXPECT_EQ(free.FreeIdx[1], 1);
    // The second free parameter is parameter 3, since parameter 2 has step 0 and is passed over.
    EXPECT_EQ(free.FreeIdx[2], 3);
    EXPECT_EQ(free.FreeValue[1], 1);
    EXPECT_EQ(free.FreeValue[2], 3);
    EXPECT_EQ(free.FreeStep[1], 0.1);
    EXPECT_EQ(free.FreeStep[2], 0.2);
    EXPECT_EQ(eval.ProfValid, 0);
}

TEST(FuseFreeIndex, AllFixedLeavesTheOldEntries) {
    ParamSet par = makeSet({"~~", "~~", "~~"});
    par.StepSize = {0, 0, 0, 0};
    FreeParams free;
    free.NFree = 3;
    free.FreeIdx = {0, 3, 2, 1};
    free.FreeValue.assign(4, 0);
    free.FreeStep.assign(4, 0);
    EvaluateState eval;
    qv::Build_FreeIndex(par, free, eval);
    EXPECT_EQ(free.NFree, 0);
    // Old indices stay behind, so NFree alone tells how many entries count.
    EXPECT_EQ(free.FreeIdx, (std::vector<std::int16_t>{0, 3, 2, 1}));
}

}  // namespace
