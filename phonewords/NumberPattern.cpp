/*
 * Turns a pattern's text into a small program of steps and runs it against strings of digits.
 * Parser reads the text by recursive descent into a tree of Nodes, NumberPatternCompiler flattens
 * the tree into steps that name each other by index, and Compile closes them with a kMatch. Steps
 * and FromSteps carry the program to bytes and back, the latter checking it so that Run can follow
 * step numbers without bounds checks. Run matches for both FullMatch and Consume, which differ in
 * whether the match must end at the last digit.
 */
#include "phonewords/NumberPattern.h"

#include <cstring>
#include <utility>

namespace phonewords {

namespace {

constexpr std::uint16_t kAnyDigit = 0x3ff;

// The pattern as a tree, before it becomes steps.
struct Node {
    enum class Kind { kDigits, kEnd, kSequence, kAlternatives, kRepeat } kind = Kind::kSequence;
    // For kDigits, bit d stands for digit d. A set of 0 is a node that can never match, as for a
    // literal hyphen.
    std::uint16_t digits = 0;
    std::vector<Node> parts;
    int min = 1;
    int max = 1;  // -1: no limit

    static Node Of(Kind kind) {
        Node node;
        node.kind = kind;
        return node;
    }
};

// The parsing methods read from at_ and leave it just past what they took. Anything not understood
// returns nothing or false, which travels up to Whole, so a pattern is taken completely or
// refused.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Node> Whole() {
        std::optional<Node> node = Alternatives();
        // Sequence stops at a ')' without taking it, so text left over here starts with an
        // unmatched one, as in "12)3".
        if (!node || at_ != text_.size()) return std::nullopt;
        return node;
    }

  private:
    bool Peek(char c) const { return at_ < text_.size() && text_[at_] == c; }

    std::optional<Node> Alternatives() {
        Node node = Node::Of(Node::Kind::kAlternatives);
        do {
            // An empty sequence is a valid choice: "1|" gives two parts, the second of which takes
            // no digit.
            std::optional<Node> sequence = Sequence();
            if (!sequence) return std::nullopt;
            node.parts.push_back(std::move(*sequence));
        } while (Peek('|') && ++at_);
        // A lone choice is handed up as itself, so a group without '|' adds no layer to the tree.
        if (node.parts.size() == 1) return std::move(node.parts[0]);
        return node;
    }

    std::optional<Node> Sequence() {
        Node node = Node::Of(Node::Kind::kSequence);
        while (at_ < text_.size() && !Peek('|') && !Peek(')')) {
            std::optional<Node> atom = Atom();
            // Repetition works on the atom in place, wrapping it when a repetition mark follows.
            if (!atom || !Repetition(*atom)) return std::nullopt;
            node.parts.push_back(std::move(*atom));
        }
        return node;
    }

    std::optional<Node> Atom() {
        // Sequence calls this only with a character left, so the read needs no check of its own.
        char c = text_[at_++];
        if (c >= '0' && c <= '9') return Digits(static_cast<std::uint16_t>(1u << (c - '0')));
        if (c == '$') return Node::Of(Node::Kind::kEnd);
        if (c == '\\') {
            if (at_ >= text_.size()) return std::nullopt;
            char e = text_[at_++];
            if (e == 'd') return Digits(kAnyDigit);
            // An escaped punctuation mark stands for itself, which no digit is.
            if ((e >= 'a' && e <= 'z') || (e >= 'A' && e <= 'Z') || (e >= '0' && e <= '9'))
                return std::nullopt;
            return Digits(0);
        }
        if (c == '[') return Class();
        if (c == '(') {
            // A plain group and (?: give the same tree, since nothing records what a group
            // matched. Other forms that start with (?, such as lookaheads, are refused.
            if (Peek('?')) {
                if (at_ + 1 >= text_.size() || text_[at_ + 1] != ':') return std::nullopt;
                at_ += 2;
            }
            std::optional<Node> inside = Alternatives();
            if (!inside || !Peek(')')) return std::nullopt;
            ++at_;
            return inside;
        }
        // Reading these as plain characters could change what the pattern means. A repetition mark
        // gets here only when nothing stands before it to repeat, since Repetition takes or
        // refuses the others.
        if (c == '.' || c == '^' || c == '*' || c == '+' || c == '?' || c == '{' || c == ']')
            return std::nullopt;
        return Digits(0);  // another literal character: never a digit
    }

    // Collects the digits of a class whose '[' is already taken. Characters other than digits are
    // accepted but add no bit. [2-46] sets bits 2, 3, 4 and 6, which is 0x5c, and [^2-46] gives
    // the other six, 0x3a3.
    std::optional<Node> Class() {
        bool negated = Peek('^') && ++at_;
        std::uint16_t digits = 0;
        bool first = true;
        // A ']' standing first, also after '^', is a member of the class and not its end.
        while (at_ < text_.size() && (first || !Peek(']'))) {
            first = false;
            char c = text_[at_++];
            if (c == '\\') {
                if (at_ >= text_.size() || text_[at_] != 'd') return std::nullopt;
                ++at_;
                digits |= kAnyDigit;
                continue;
            }
            char last = c;
            // A '-' right before the closing ']' makes no range, so [5-] holds the digit 5 alone.
            if (Peek('-') && at_ + 1 < text_.size() && text_[at_ + 1] != ']') {
                last = text_[at_ + 1];
                at_ += 2;
            }
            if (last < c) return std::nullopt;
            for (char d = c; d <= last; ++d) {
                if (d >= '0' && d <= '9') digits |= static_cast<std::uint16_t>(1u << (d - '0'));
            }
        }
        if (!Peek(']')) return std::nullopt;
        ++at_;
        // The mask keeps the complement within the ten digit bits; FromSteps refuses a step with
        // higher ones.
        return Digits(negated ? static_cast<std::uint16_t>(~digits & kAnyDigit) : digits);
    }

    // Wraps `atom` in a kRepeat when a repetition follows and leaves it alone when none does.
    // False means that the repetition is refused, not that there is none.
    bool Repetition(Node& atom) {
        int min = 1;
        int max = 1;
        if (Peek('?')) {
            min = 0;
        } else if (Peek('*')) {
            min = 0;
            max = -1;
        } else if (Peek('+')) {
            max = -1;
        } else if (Peek('{')) {
            std::size_t close = text_.find('}', at_);
            if (close == std::string_view::npos) return false;
            std::string_view inside = text_.substr(at_ + 1, close - at_ - 1);
            std::size_t comma = inside.find(',');
            // {3} sets both bounds to 3, {2,} leaves max at -1, and {2,5} gives 2 and 5. Without a
            // comma, substr up to npos takes all that is between the braces.
            if (!Number(inside.substr(0, comma), min)) return false;
            if (comma == std::string_view::npos) {
                max = min;
            } else if (comma + 1 == inside.size()) {
                max = -1;
            } else if (!Number(inside.substr(comma + 1), max) || max < min) {
                return false;
            }
            // Stops on the '}' itself, so that the increment below passes it just as it passes a
            // one-character mark.
            at_ = close;
        } else {
            return true;
        }
        ++at_;
        // Lazy and possessive repetitions are not in the library's data.
        if (Peek('?') || Peek('+') || Peek('*') || Peek('{')) return false;
        Node repeat = Node::Of(Node::Kind::kRepeat);
        repeat.min = min;
        repeat.max = max;
        repeat.parts.push_back(std::move(atom));
        atom = std::move(repeat);
        return true;
    }

    static bool Number(std::string_view text, int& value) {
        // Two digits limit a count to 99, which bounds how many copies of a part Emit writes out
        // for one repetition.
        if (text.empty() || text.size() > 2) return false;
        value = 0;
        for (char c : text) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return true;
    }

    static Node Digits(std::uint16_t digits) {
        Node node = Node::Of(Node::Kind::kDigits);
        node.digits = digits;
        return node;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

// Appends the steps of a tree to a pattern's list. It stands outside the unnamed namespace because
// NumberPattern names it as a friend, which gives it access to Step and Op. Targets that lie ahead
// are filled in once the steps before them are written.
class NumberPatternCompiler {
  public:
    using Step = NumberPattern::Step;
    using Op = NumberPattern::Op;

    explicit NumberPatternCompiler(std::vector<Step>& steps) : steps_(steps) {}

    void Emit(const Node& node) {
        switch (node.kind) {
            case Node::Kind::kDigits:
                Add({Op::kDigit, node.digits, 0, 0});
                break;
            case Node::Kind::kEnd:
                Add({Op::kEnd, 0, 0, 0});
                break;
            case Node::Kind::kSequence:
                for (const Node& part : node.parts) Emit(part);
                break;
            case Node::Kind::kAlternatives: {
                // Every choice but the last sits behind a split. "1|2" becomes 0: split to 1, else
                // 3; 1: digit 1; 2: jump to 4; 3: digit 2; and 4 is whatever follows.
                std::vector<int> jumps;
                for (std::size_t i = 0; i + 1 < node.parts.size(); ++i) {
                    int split = Add({Op::kSplit, 0, 0, 0});
                    steps_[split].next = Here();
                    Emit(node.parts[i]);
                    jumps.push_back(Add({Op::kJump, 0, 0, 0}));
                    // Reached by index, not by a reference kept from before: Emit may grow steps_
                    // and move its elements.
                    steps_[split].other = Here();
                }
                Emit(node.parts.back());
                for (int jump : jumps) steps_[jump].next = Here();
                break;
            }
            case Node::Kind::kRepeat: {
                const Node& part = node.parts[0];
                for (int i = 0; i < node.min; ++i) Emit(part);
                if (node.max < 0) {
                    // The loop goes back to its split after each copy. "1+" becomes 0: digit 1; 1:
                    // split to 2, else 4; 2: digit 1; 3: jump to 1; and 4 is what follows.
                    int split = Add({Op::kSplit, 0, 0, 0});
                    steps_[split].next = Here();
                    Emit(part);
                    int jump = Add({Op::kJump, 0, split, 0});
                    (void)jump;
                    steps_[split].other = Here();
                } else {
                    // Each optional copy has its own split, and they all leave to the same place
                    // after the last copy. "5{1,3}" becomes digit, split, digit, split, digit,
                    // with both splits leading to step 5 when no further 5 fits.
                    std::vector<int> splits;
                    for (int i = node.min; i < node.max; ++i) {
                        int split = Add({Op::kSplit, 0, 0, 0});
                        steps_[split].next = Here();
                        splits.push_back(split);
                        Emit(part);
                    }
                    for (int split : splits) steps_[split].other = Here();
                }
                break;
            }
        }
    }

    int Add(Step step) {
        steps_.push_back(step);
        return static_cast<int>(steps_.size()) - 1;
    }

  private:
    int Here() const { return static_cast<int>(steps_.size()); }

    std::vector<Step>& steps_;
};

std::optional<NumberPattern> NumberPattern::Compile(std::string_view pattern) {
    std::optional<Node> tree = Parser(pattern).Whole();
    if (!tree) return std::nullopt;
    NumberPattern compiled;
    NumberPatternCompiler compiler(compiled.steps_);
    compiler.Emit(*tree);
    // A target set at the very end of the tree points one past its last step, so this step must
    // follow directly for it to land on.
    compiler.Add({Op::kMatch, 0, 0, 0});
    return compiled;
}

// Each step as its operation, a zero byte, its digits, then its two step
// numbers, in the machine's byte order.
std::string NumberPattern::Steps() const {
    // The fields are copied one by one into zeroed bytes, so padding inside Step never reaches the
    // result and equal programs give equal bytes.
    std::string bytes(steps_.size() * kStepBytes, '\0');
    char* at = bytes.data();
    for (const Step& step : steps_) {
        at[0] = static_cast<char>(step.op);
        std::memcpy(at + 2, &step.digits, sizeof step.digits);
        std::memcpy(at + 4, &step.next, sizeof step.next);
        std::memcpy(at + 8, &step.other, sizeof step.other);
        at += kStepBytes;
    }
    return bytes;
}

std::optional<NumberPattern> NumberPattern::FromSteps(std::string_view bytes) {
    if (bytes.empty() || bytes.size() % kStepBytes != 0) return std::nullopt;
    const int count = static_cast<int>(bytes.size() / kStepBytes);
    NumberPattern pattern;
    pattern.steps_.reserve(static_cast<std::size_t>(count));
    for (const char* at = bytes.data(); at < bytes.data() + bytes.size(); at += kStepBytes) {
        Step step{};
        // Compared as unsigned, so that bytes from 0x80 up are refused even where char is signed.
        if (static_cast<unsigned char>(at[0]) > static_cast<unsigned char>(Op::kMatch) || at[1])
            return std::nullopt;
        step.op = static_cast<Op>(at[0]);
        std::memcpy(&step.digits, at + 2, sizeof step.digits);
        std::memcpy(&step.next, at + 4, sizeof step.next);
        std::memcpy(&step.other, at + 8, sizeof step.other);
        // Every step a match runs through leads to a step of the pattern.
        bool leads = step.digits <= kAnyDigit;
        if (step.op == Op::kSplit || step.op == Op::kJump)
            leads = leads && step.next >= 0 && step.next < count;
        if (step.op == Op::kSplit) leads = leads && step.other >= 0 && step.other < count;
        if (!leads) return std::nullopt;
        pattern.steps_.push_back(step);
    }
    // kDigit and kEnd go on to the step after them; with a kMatch last, there is always one.
    if (pattern.steps_.back().op != Op::kMatch) return std::nullopt;
    return pattern;
}

bool NumberPattern::FullMatch(std::string_view digits) const {
    return Run(digits, true).has_value();
}

std::optional<std::size_t> NumberPattern::Consume(std::string_view digits) const {
    return Run(digits, false);
}

// A depth-first search in the order the library's matcher tries things. A
// step reached again at the same digit was either tried to the end already
// or is an empty repetition's loop: either way nothing new comes of it, so
// each pair is visited once and a match costs at most steps x digits. The
// pairs seen are marked in a per-thread table that only grows, and unmarked
// again one by one, so that a match costs what it visits, not the table.
std::optional<std::size_t> NumberPattern::Run(std::string_view digits, bool whole) const {
    // One column more than there are digits, for the position after the last. With 3 digits the
    // width is 4, and step 2 at position 3 has index 2 * 4 + 3 = 11.
    const std::size_t width = digits.size() + 1;
    thread_local std::vector<bool> seen;
    thread_local std::vector<std::size_t> marked;
    if (seen.size() < steps_.size() * width) seen.resize(steps_.size() * width, false);
    // Clears the marks on every way out, match or not. A mark left behind would make a later call
    // on this thread, perhaps for another pattern, skip a pair it had not tried.
    struct Unmark {
        ~Unmark() {
            for (std::size_t index : marked) seen[index] = false;
            marked.clear();
        }
    } unmark;
    struct Pending {
        int step;
        std::size_t at;
    };
    thread_local std::vector<Pending> pending;
    pending.clear();
    pending.push_back({0, 0});
    while (!pending.empty()) {
        auto [step, at] = pending.back();
        pending.pop_back();
        while (true) {
            std::size_t index = static_cast<std::size_t>(step) * width + at;
            if (seen[index]) break;
            seen[index] = true;
            marked.push_back(index);
            const Step& s = steps_[static_cast<std::size_t>(step)];
            if (s.op == Op::kDigit) {
                if (at >= digits.size()) break;
                // A character below '0' wraps to a large unsigned value, so the one comparison
                // with 9 refuses everything but digits.
                unsigned d = static_cast<unsigned>(digits[at] - '0');
                if (d > 9 || !(s.digits >> d & 1u)) break;
                ++step;
                ++at;
            } else if (s.op == Op::kSplit) {
                // The second choice is put aside with the present position, so the search can
                // return to it as if `next` had not been tried. The latest one put aside is taken
                // up first.
                pending.push_back({s.other, at});
                step = s.next;
            } else if (s.op == Op::kJump) {
                step = s.next;
            } else if (s.op == Op::kEnd) {
                if (at != digits.size()) break;
                ++step;
            } else {
                // For a whole match, stopping short fails this path only, and the choices put
                // aside are still tried. On 12, "1|12" matches fully by its second choice, while
                // Consume returns 1 from its first.
                if (!whole || at == digits.size()) return at;
                break;
            }
        }
    }
    return std::nullopt;
}

}  // namespace phonewords
