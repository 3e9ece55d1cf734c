// Random accepted formulas for the tests: built token by token, each token allowed only
// where the entry accepts it after the text before it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "evaluator/primitives.h"

// Accepted formulas, built token by token by what may follow what at entry.
class GeneratoreFormule {
public:
    explicit GeneratoreFormule(unsigned seed) : rng_(seed) {}

    std::string next() {
        for (;;) {
            std::string f;
            int open = 0, close = 0;
            const std::size_t target = 1 + pick(kFormulaSize);
            for (int turn = 0; turn < 400; ++turn) {
                if (finishable(f, open, close) && f.size() >= std::min<std::size_t>(target, 44)) return f;
                const std::string token = randomToken();
                if (f.size() + token.size() > static_cast<std::size_t>(kFormulaSize)) continue;
                if (!mayFollow(f, token, open, close)) continue;
                f += token;
                if (token.back() == '(') ++open;
                if (token == ")") ++close;
            }
        }
    }

private:
    // A kind of token first, then one of its tokens: digits would crowd out the rest.
    std::string randomToken() {
        static const std::vector<std::vector<std::string>> kKinds = {
            {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
            {"x"},
            {"+", "-"},
            {"*", "/", "^"},
            {"sen(", "cos(", "tan(", "rad("},
            {"ln("},
            {"("},
            {")"},
        };
        const auto& tokens = kKinds[pick(kKinds.size())];
        return tokens[pick(tokens.size())];
    }
    enum Before { kEmpty, kDigit, kX, kSimpleOp, kPower, kOpen, kClose };
    enum Token { tDigit, tX, tPlusMinus, tTimesDivPow, tFunction, tLn, tOpen, tClose };

    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    static Before before(const std::string& f) {
        if (f.empty()) return kEmpty;
        const char c = f.back();
        if (c >= '0' && c <= '9') return kDigit;
        if (c == 'x') return kX;
        if (c == '^') return kPower;
        if (c == '(') return kOpen;
        if (c == ')') return kClose;
        return kSimpleOp;
    }

    static Token kind(const std::string& t) {
        if (t == "x") return tX;
        if (t == "+" || t == "-") return tPlusMinus;
        if (t == "*" || t == "/" || t == "^") return tTimesDivPow;
        if (t == "ln(") return tLn;
        if (t == "(") return tOpen;
        if (t == ")") return tClose;
        if (t.size() == 4) return tFunction;
        return tDigit;
    }

    static bool mayFollow(const std::string& f, const std::string& token, int open, int close) {
        // Rows: the character before; columns: digit, x, + -, * / ^, sen( cos( tan( rad(,
        // ln(, (, ).
        static constexpr bool kTable[7][8] = {
            {1, 1, 1, 0, 1, 1, 1, 0},  // empty formula
            {1, 0, 1, 1, 0, 0, 0, 1},  // digit
            {0, 0, 1, 1, 0, 0, 1, 1},  // x
            {1, 1, 0, 0, 1, 1, 1, 0},  // + - * /
            {1, 1, 0, 0, 0, 0, 1, 0},  // ^
            {1, 1, 0, 0, 1, 1, 1, 0},  // (
            {0, 0, 1, 1, 0, 0, 1, 1},  // )
        };
        const Token t = kind(token);
        if (!kTable[before(f)][t]) return false;
        if (t == tClose && close >= open) return false;
        // "cos(" and one character: the "s" three places before a new "(" refuses it.
        if (t == tOpen && f.size() >= 5 && f.compare(f.size() - 5, 4, "cos(") == 0) return false;
        return true;
    }

    static bool finishable(const std::string& f, int open, int close) {
        if (f.empty() || open != close) return false;
        const char c = f.back();
        return (c >= '0' && c <= '9') || c == 'x' || c == ')';
    }

    std::mt19937 rng_;
};
