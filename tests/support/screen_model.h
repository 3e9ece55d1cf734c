// A small terminal for the tests: the bytes a program wrote are played on a grid of rows
// and columns as an xterm would show them, so that a test can read what stays on the
// screen. It knows what the program writes: printable characters (UTF-8 or one byte
// each), CR, LF, tab, backspace, ESC 7 / ESC 8, and ESC [ H, J, K; other sequences are
// skipped. Lines wrap at the last column and the screen scrolls at the bottom.
#pragma once

#include <string>
#include <vector>

class ScreenModel {
public:
    ScreenModel(int rows, int cols, bool utf8) : rows_(rows), cols_(cols), utf8_(utf8), cells_(rows, blankRow()) {}

    void play(const std::string& bytes) {
        for (size_t i = 0; i < bytes.size();) i = step(bytes, i);
    }

    // The screen, one line a row, each without its trailing blanks, with the empty rows
    // at the bottom left out.
    std::string text() const {
        std::vector<std::string> lines;
        for (const auto& row : cells_) {
            std::string line;
            for (const auto& cell : row) line += cell;
            line.erase(line.find_last_not_of(' ') + 1);
            lines.push_back(line);
        }
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        std::string s;
        for (const auto& line : lines) s += line + "\n";
        return s;
    }

    // Where the cursor stands, counted from 0.
    int row() const { return row_; }
    int column() const { return col_; }

    // Whether a line wrapped or the screen scrolled while a progress text was written,
    // between ESC 7 and ESC 8: its cursor would then come back to the wrong place.
    bool progressWrapped() const { return progressWrapped_; }
    int progressTexts() const { return progressTexts_; }

private:
    std::vector<std::string> blankRow() const { return std::vector<std::string>(cols_, " "); }

    void lineFeed() {
        if (inProgress_) progressWrapped_ = true;
        if (row_ + 1 < rows_) {
            ++row_;
            return;
        }
        cells_.erase(cells_.begin());
        cells_.push_back(blankRow());
    }

    void put(const std::string& cell) {
        if (col_ >= cols_) {  // the wrap that waited for this character
            if (inProgress_) progressWrapped_ = true;
            col_ = 0;
            lineFeed();
        }
        cells_[row_][col_++] = cell;
    }

    void eraseLine(int from) {
        for (int c = from; c < cols_; ++c) cells_[row_][c] = " ";
    }

    size_t escape(const std::string& b, size_t i) {
        if (i + 1 >= b.size()) return b.size();
        char kind = b[i + 1];
        if (kind == '7') {
            savedRow_ = row_;
            savedCol_ = col_;
            inProgress_ = true;
            ++progressTexts_;
            return i + 2;
        }
        if (kind == '8') {
            row_ = savedRow_;
            col_ = savedCol_;
            inProgress_ = false;
            return i + 2;
        }
        if (kind != '[') return i + 2;
        size_t j = i + 2;
        std::string params;
        while (j < b.size() && (b[j] < 0x40 || b[j] > 0x7E)) params += b[j++];
        if (j >= b.size()) return b.size();
        char final = b[j];
        if (final == 'H') {
            row_ = col_ = 0;
        } else if (final == 'K') {
            eraseLine(col_ < cols_ ? col_ : cols_);
        } else if (final == 'J') {
            if (params == "2") {
                for (auto& row : cells_) row = blankRow();
            } else {
                eraseLine(col_ < cols_ ? col_ : cols_);
                for (int r = row_ + 1; r < rows_; ++r) cells_[r] = blankRow();
            }
        }
        return j + 1;
    }

    size_t step(const std::string& b, size_t i) {
        auto c = static_cast<unsigned char>(b[i]);
        if (c == 0x1B) return escape(b, i);
        if (c == '\r') {
            col_ = 0;
        } else if (c == '\n') {
            lineFeed();
        } else if (c == '\t') {
            int next = (col_ / 8 + 1) * 8;
            col_ = next < cols_ ? next : cols_ - 1;
        } else if (c == '\b') {
            if (col_ > 0) --col_;
        } else if (c >= 0x20 && c != 0x7F) {
            size_t n = 1;
            if (utf8_ && c >= 0xC0) n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            put(b.substr(i, n));
            return i + n;
        }
        return i + 1;
    }

    int rows_, cols_;
    bool utf8_;
    std::vector<std::vector<std::string>> cells_;
    int row_ = 0, col_ = 0, savedRow_ = 0, savedCol_ = 0;
    bool inProgress_ = false, progressWrapped_ = false;
    int progressTexts_ = 0;
};
