// The prior distribution entry dialogs, member by member: their boxes, what they accept and
// what they store, the Beta's shape values, the bounded uniform asked again, and every way a
// dialog ends with nothing stored.
#include "priors/prior_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_platform.h"

namespace qv {
namespace {

using test::answerInput;
using test::answerMsg;
using test::DialogKind;
using test::ScriptedDialogs;

constexpr int kParameter = 3;

// A prior as the set holds it.
struct Stored {
    std::string code;
    double mean1, sd1;
    std::string mean2, sd2;
};

PriorSet fourUniformPriors() {
    PriorSet s;
    s.PriorCode.assign(5, "U");
    s.PriorMean1.assign(5, PriorUnset);
    s.PriorSD1.assign(5, PriorUnset);
    s.PriorMean2.assign(5, "Unused");
    s.PriorSD2.assign(5, "Unused");
    s.PriorNegLnL.assign(5, 0);
    return s;
}

Stored storedAt(const PriorSet& s, int p) {
    const auto i = static_cast<std::size_t>(p);
    return {s.PriorCode[i], s.PriorMean1[i], s.PriorSD1[i], s.PriorMean2[i], s.PriorSD2[i]};
}

void expectStored(const PriorSet& s, int p, const Stored& want) {
    const Stored got = storedAt(s, p);
    EXPECT_EQ(got.code, want.code);
    EXPECT_EQ(got.mean1, want.mean1);
    EXPECT_EQ(got.sd1, want.sd1);
    EXPECT_EQ(got.mean2, want.mean2);
    EXPECT_EQ(got.sd2, want.sd2);
}

const Stored kUntouched{"U", PriorUnset, PriorUnset, "Unused", "Unused"};

class PriorEntry : public ::testing::Test {
protected:
    // Runs member `code` on parameter 3 with these replies to its boxes.
    bool run(char code, const std::vector<std::string>& replies) {
        for (const std::string& r : replies) dialogs.push(answerInput(r));
        return Enter_Prior(priors, dialogs, code, kParameter);
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& d : dialogs.shown())
            if (d.kind == DialogKind::InputBox) out.push_back(d.text);
        return out;
    }
    PriorSet priors = fourUniformPriors();
    ScriptedDialogs dialogs;
};

TEST_F(PriorEntry, EachMemberAsksItsBoxesAndStoresItsValues) {
    struct Case {
        char code;
        std::string title;
        std::vector<std::string> prompts;
        std::vector<std::string> replies;
        Stored stored;
    };
    const std::string exponential =
        "For the exponential distribution the instantaneous decay rate is equal to the "
        "reciprocal of both the mean and the SD\r\n\r\nChoose the mean (and thus SD) of "
        "parameter #3";
    const Case cases[] = {
        {'N',
         "Gaussian (i.e., Normal)",
         {"Choose mean of parameter #3", "Choose SD of parameter #3"},
         {"-3", "-2"},
         {"N", -3, 2, "Unused", "Unused"}},
        {'G',
         "Gamma",
         {"Choose mean (> 0) of parameter #3", "Choose SD (0 < SD < Mean) of parameter #3"},
         {"5", "-1"},
         {"G", 5, 1, "Unused", "Unused"}},
        {'E', "Exponential", {exponential}, {"-4"}, {"E", 4, 4, "Unused", "Unused"}},
        {'L',
         "Ln-normal",
         {"Choose mean (> 0) of parameter #3", "Choose SD (> 0) of parameter #3"},
         {"-4", "1"},
         {"L", 4, 1, "Unused", "Unused"}},
        {'B',
         "Beta",
         {"Choose mean (0 < mean < 1) of parameter #3", "Choose SD (> 0) of parameter #3"},
         {"0.2", "-0.1"},
         {"B", 0.2, 0.1, "Unused", "Unused"}},
        {'S',
         "Left-side cliff",
         {"Choose left foot of parameter #3", "Choose SD @ the left foot of parameter #3"},
         {"-1.5", "-0.5"},
         {"S", -1.5, 0.5, "Unused", "Unused"}},
        {'D',
         "Right-side cliff",
         {"Choose right foot of parameter #3", "Choose SD @ the right foot of parameter #3"},
         {" 2 ", "0.25"},
         {"D", 2, 0.25, "Unused", "Unused"}},
        {'T',
         "Uniform-bounded",
         {"Choose left foot of parameter #3", "Choose SD @ the left foot of parameter #3",
          "Choose right foot of parameter #3, it must exceed left foot.",
          "Choose SD @ the right foot of parameter #3"},
         {"1", "0.5", " 4 ", "-0.2"},
         {"T", 1, 0.5, "4", "0.2"}},
        {'U', "", {}, {}, {"U", PriorUnset, PriorUnset, "Unused", "Unused"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        priors = fourUniformPriors();
        priors.PriorCode[3] = "N";  // the default must overwrite whatever was there
        priors.PriorMean1[3] = 7;
        dialogs.clearShown();
        for (const std::string& r : c.replies) dialogs.push(answerInput(r));
        if (c.code == 'B') dialogs.push(answerMsg(vbOK, "", "Beta"));  // its shape values
        EXPECT_TRUE(Enter_Prior(priors, dialogs, c.code, kParameter));
        EXPECT_EQ(prompts(), c.prompts);
        for (const auto& d : dialogs.shown()) {
            if (d.kind != DialogKind::InputBox) continue;
            EXPECT_EQ(d.title, c.title);
            EXPECT_EQ(d.defaultAnswer, "");
            EXPECT_EQ(d.xTwips, 5000);
            EXPECT_EQ(d.yTwips, 2000);
        }
        expectStored(priors, kParameter, c.stored);
        // The other parameters are left alone.
        expectStored(priors, 2, kUntouched);
        expectStored(priors, 4, kUntouched);
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

// What each member refuses, with no message: the Part's refusals and the mended ones (a
// gamma tested on the magnitudes it stores, a normal SD of 0, an exponential mean of 0).
TEST_F(PriorEntry, RefusedRepliesStoreNothingAndSayNothing) {
    struct Case {
        char code;
        std::vector<std::string> replies;
    };
    const Case cases[] = {
        {'G', {"5", "5"}},
        {'G', {"5", "0"}},
        {'G', {"0", "1"}},
        {'G', {"-1", "-5"}},
        {'G', {"-5", "6"}},
        {'L', {"0", "1"}},
        {'L', {"4", "0"}},
        {'B', {"1", "0.1"}},
        {'B', {"0", "0.1"}},
        {'B', {"0.5", "0"}},
        {'B', {"-0.2", "0.1"}},
        {'N', {"2", "0"}},
        {'E', {"0"}},  // no rate 1 / mean
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.code) + " " + c.replies[0] + " " + c.replies.back());
        dialogs.clearShown();
        EXPECT_FALSE(run(c.code, c.replies));
        expectStored(priors, kParameter, kUntouched);
        EXPECT_EQ(dialogs.shown().size(), c.replies.size());  // no message box
        EXPECT_EQ(dialogs.pending(), 0u);
    }
    // The gamma's magnitudes: a negative mean with a smaller SD is a mean of 5 and an SD of 1.
    EXPECT_TRUE(run('G', {"-5", "1"}));
    expectStored(priors, kParameter, {"G", 5, 1, "Unused", "Unused"});
}

TEST_F(PriorEntry, BetaShowsItsShapeValuesOrNamesTheOneThatIsNotPositive) {
    const std::string beta = "\xC3\x9F";
    dialogs.push(
        {answerInput("0.2"), answerInput("0.1"),
         answerMsg(vbOK,
                   "The corresponding values for 'a' & 'b' of " + beta + " (a,b) are: 3. & 12.",
                   "Beta")});
    EXPECT_TRUE(Enter_Prior(priors, dialogs, 'B', kParameter));
    EXPECT_EQ(dialogs.shown().back().style, vbInformation);
    expectStored(priors, kParameter, {"B", 0.2, 0.1, "Unused", "Unused"});

    struct Refusal {
        const char* mean;
        const char* sd;
        std::string says;
    };
    const Refusal refusals[] = {
        // a = b = (0.5 - 0.25 - 0.36) x 0.5 / 0.36 = -0.15277...
        {"0.5", "0.6", "An unacceptable (< 0) value for 'a' of " + beta + " (a,b) is: -0.1528"},
        // a = 0 is refused too.
        {"0.5", "0.5", "An unacceptable (< 0) value for 'a' of " + beta + " (a,b) is: 0."},
        // a = 0.5 and b = 1.5 sum to exactly 2: no mode to measure the -ln[L] from.
        {"0.25", "0.25", "An unacceptable (= 2) value for 'a + b' of " + beta + " (a,b) is: 2."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.says);
        priors = fourUniformPriors();
        dialogs.push({answerInput(r.mean), answerInput(r.sd), answerMsg(vbOK, r.says, "Beta")});
        EXPECT_FALSE(Enter_Prior(priors, dialogs, 'B', kParameter));
        EXPECT_EQ(dialogs.shown().back().style, vbInformation);
        expectStored(priors, kParameter, kUntouched);
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

TEST_F(PriorEntry, BoundedUniformAsksAllFourAgainWhileTheFeetAreInTheWrongOrder) {
    // Equal feet, then the right foot left of the left one, then feet that a priors file
    // holds as equal (1.000E+000), then in order.
    EXPECT_TRUE(run('T', {"5", "0.1", "5", "0.1", "5", "0.1", "-2", "0.1", "1.0001", "0.1",
                          "1.0002", "0.1", "-2", "1", "1E1", "-0.5"}));
    EXPECT_EQ(prompts().size(), 16u);
    EXPECT_EQ(prompts()[4], "Choose left foot of parameter #3");
    expectStored(priors, kParameter, {"T", -2, 1, "1E1", "0.5"});

    // Leaving a box of the repeat empty ends the dialog with nothing stored.
    priors = fourUniformPriors();
    EXPECT_FALSE(run('T', {"5", "0.1", "3", "0.1", "1", ""}));
    expectStored(priors, kParameter, kUntouched);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// An empty reply (Cancel, or OK with nothing typed) and a reply that holds no number end the
// dialog at once, whichever box it answers, with the prior as it was. A typed 0 is a number:
// it goes to the member's test (a cliff with an SD of 0 is a hard wall).
TEST_F(PriorEntry, AnEmptyReplyOrOneWithoutANumberEndsTheDialogAtThatBox) {
    const std::pair<char, std::vector<std::string>> members[] = {
        {'N', {"2", "0.5"}},   {'G', {"5", "1"}},
        {'E', {"4"}},          {'L', {"4", "1"}},
        {'B', {"0.2", "0.1"}}, {'S', {"1", "0.5"}},
        {'D', {"1", "0.5"}},   {'T', {"1", "0.5", "4", "0.2"}},
    };
    for (const auto& [code, good] : members) {
        for (std::size_t k = 0; k < good.size(); ++k) {
            for (const char* bad : {"", "abc", " . ", "-"}) {
                SCOPED_TRACE(std::string(1, code) + " box " + std::to_string(k + 1) + " '" + bad +
                             "'");
                priors = fourUniformPriors();
                priors.PriorCode[3] = "E";
                priors.PriorMean1[3] = priors.PriorSD1[3] = 9;
                dialogs.clearShown();
                std::vector<std::string> replies(good.begin(), good.begin() + k);
                replies.push_back(bad);
                EXPECT_FALSE(run(code, replies));
                EXPECT_EQ(dialogs.shown().size(), k + 1);  // no further box, no message
                expectStored(priors, kParameter, {"E", 9, 9, "Unused", "Unused"});
                EXPECT_EQ(dialogs.pending(), 0u);
            }
        }
    }
    // The leading number of a reply is what counts: "2 metres" is 2.
    EXPECT_TRUE(run('S', {"0", "0"}));
    expectStored(priors, kParameter, {"S", 0, 0, "Unused", "Unused"});
    EXPECT_TRUE(run('N', {"2 metres", "- 0.5"}));
    expectStored(priors, kParameter, {"N", 2, 0.5, "Unused", "Unused"});
}

}  // namespace
}  // namespace qv
