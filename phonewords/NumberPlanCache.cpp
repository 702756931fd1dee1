/*
 * Places numbers either by calling the library for each one (AskLibrary) or by rules compiled from
 * the library's own metadata (PlaceFromPlan, through PlaceByRules). Plan is the single shared
 * instance behind PlaceFromPlan and LibraryRules. It parses the metadata on the first Get, then
 * fills in a country code's regions and a region's rules under once_flags when they are first
 * asked for, so threads can share it. A pattern that does not compile marks its region's rules
 * unusable, and metadata that does not parse leaves the plan not ready, so both functions return
 * nothing.
 */
#include "phonewords/NumberPlanCache.h"

#include <phonenumbers/phonemetadata.pb.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "phonewords/NumberPattern.h"

// The library's built-in data, serialized as its own instance reads it.
// The library exports these two but installs no header that declares them.
namespace i18n::phonenumbers {
int metadata_size();
const void* metadata_get();
}  // namespace i18n::phonenumbers

namespace phonewords {

namespace {

using i18n::phonenumbers::PhoneMetadata;
using i18n::phonenumbers::PhoneMetadataCollection;
using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberDesc;
using i18n::phonenumbers::PhoneNumberUtil;

const PhoneNumberUtil& Util() { return *PhoneNumberUtil::GetInstance(); }

// Empty text means that there is no pattern: `out` stays empty and the result is still true. A
// failure clears `usable`, which is not set back here, so one bad pattern marks the whole region
// whatever compiles after it.
bool Compile(const std::string& text, std::optional<NumberPattern>& out, bool& usable) {
    if (text.empty()) return true;
    out = NumberPattern::Compile(text);
    if (!out) usable = false;
    return out.has_value();
}

NumberDesc CompileDesc(const PhoneNumberDesc& desc, bool& usable) {
    NumberDesc out;
    Compile(desc.national_number_pattern(), out.pattern, usable);
    out.lengths.assign(desc.possible_length().begin(), desc.possible_length().end());
    out.localLengths.assign(desc.possible_length_local_only().begin(),
                            desc.possible_length_local_only().end());
    return out;
}

RegionRules CompileRules(const PhoneMetadata& metadata) {
    RegionRules rules;
    // A reference, so that each compilation below reports into the flag of the rules being built.
    bool& usable = rules.usable;
    rules.countryCode = metadata.country_code();
    rules.general = CompileDesc(metadata.general_desc(), usable);
    for (const PhoneNumberDesc* desc :
         {&metadata.premium_rate(), &metadata.toll_free(), &metadata.shared_cost(),
          &metadata.voip(), &metadata.personal_number(), &metadata.pager(), &metadata.uan(),
          &metadata.voicemail(), &metadata.fixed_line()}) {
        rules.kinds.push_back(CompileDesc(*desc, usable));
    }
    // When the two share a pattern, the fixed-line entry above already covers mobile numbers.
    if (!metadata.same_mobile_and_fixed_line_pattern())
        rules.kinds.push_back(CompileDesc(metadata.mobile(), usable));
    if (metadata.has_leading_digits()) {
        Compile(metadata.leading_digits(), rules.leadingDigits, usable);
        // Compile leaves empty text without a pattern, which would look the same as a region that
        // has no leading digits set.
        if (metadata.leading_digits().empty()) rules.usable = false;
    }
    Compile(metadata.national_prefix_for_parsing(), rules.nationalPrefix, usable);
    // Only whether a transform rule exists is kept, not the rule itself.
    rules.rewritesPrefix = !metadata.national_prefix_transform_rule().empty();
    Compile(metadata.international_prefix(), rules.internationalPrefix, usable);
    // The international formats replace the national ones as a whole when there is at least one.
    const auto& formats = metadata.intl_number_format_size() > 0 ? metadata.intl_number_format()
                                                                 : metadata.number_format();
    for (const i18n::phonenumbers::NumberFormat& format : formats) {
        // The pattern here is a placeholder: it is replaced below, or the loop ends before this
        // format is added.
        NumberFormat compiled{std::nullopt, NumberPattern(), false, {}, {}};
        int leading = format.leading_digits_pattern_size();
        // Of several leading-digit patterns only the last is kept, the one the library itself
        // consults when it formats a number.
        if (leading > 0)
            Compile(format.leading_digits_pattern(leading - 1), compiled.leading, usable);
        std::optional<NumberPattern> pattern;
        // Compile returns true for empty text while leaving `pattern` empty, so the second test is
        // what protects the dereference below.
        if (!Compile(format.pattern(), pattern, usable) || format.pattern().empty()) {
            rules.usable = false;
            break;
        }
        compiled.pattern = std::move(*pattern);
        SetGroupsByLength(compiled, format.pattern(), format.format());
        rules.formats.push_back(std::move(compiled));
    }
    return rules;
}

// Every region's rules and the regions of every country code, from the
// library's data: each compiled when it is first needed, once, and
// read-only after.
class Plan : public NumberRuleBook {
  public:
    // The language runs a local static's initialization once, and other threads that arrive
    // meanwhile wait for it.
    static const Plan& Get() {
        static const Plan plan;
        return plan;
    }

    bool ready() const { return ready_; }

    // Compiles the region's rules on first request. Null for a region without data and for "001",
    // whose entries are kept by country code instead.
    const RegionRules* ForRegion(const std::string& region) const override {
        auto found = byRegion_.find(region);
        return found == byRegion_.end() ? nullptr : &found->second->Get();
    }
    std::size_t RegionCount(int code) const override { return Regions(code).regions.size(); }
    // `k` must be below RegionCount(code); it is not checked here.
    const RegionRules& Region(int code, std::size_t k) const override {
        return Regions(code).regions[k]->Get();
    }
    // Whether numbers of `code` are left to the library: a mobile token
    // changes the destination code's length by the number's kind, which
    // these rules do not tell; and a region of the code without data here
    // (which the library's own data always has) would be misread.
    bool Unfollowed(int code) const override { return Regions(code).unfollowed; }

  private:
    // One region's metadata and the rules made from it. `metadata` points into the plan's
    // collection_, which does not change after the constructor. A once_flag can be neither copied
    // nor moved, so each Lazy is held by pointer and the references handed out stay good.
    struct Lazy {
        const PhoneMetadata* metadata = nullptr;
        std::once_flag once;
        RegionRules rules;

        const RegionRules& Get() {
            std::call_once(once, [this] { rules = CompileRules(*metadata); });
            return rules;
        }
    };
    struct Code {
        std::once_flag once;
        std::vector<Lazy*> regions;
        bool unfollowed = false;
    };

    // The regions of `code` in the library's order, none for a code out of
    // range; each region's rules are compiled only when asked for.
    const Code& Regions(int code) const {
        static const Code none;
        if (code <= 0 || code > kMaxCountryCode) return none;
        Code& entry = codes_[static_cast<std::size_t>(code)];
        // Each code has its own flag, so a thread waits only for another that is filling in the
        // same code.
        std::call_once(entry.once, [&] {
            std::list<std::string> regions;
            Util().GetRegionCodesForCountryCallingCode(code, &regions);
            for (const std::string& region : regions) {
                Lazy* rules = Find(region, code);
                if (!rules) {
                    // One region without data empties the list, so that callers do not see part of
                    // a code's regions. The early return also keeps the assignment after the loop
                    // from clearing `unfollowed` again.
                    entry.regions.clear();
                    entry.unfollowed = true;
                    return;
                }
                entry.regions.push_back(rules);
            }
            std::string mobileToken;
            Util().GetCountryMobileToken(code, &mobileToken);
            entry.unfollowed = !mobileToken.empty();
        });
        return entry;
    }

    Lazy* Find(const std::string& region, int code) const {
        // Several country codes that belong to no country, such as 800 and 808, share the id
        // "001", so only the code tells them apart.
        if (region == "001") {
            auto found = nonGeographic_.find(code);
            return found == nonGeographic_.end() ? nullptr : found->second;
        }
        auto found = byRegion_.find(region);
        return found == byRegion_.end() ? nullptr : found->second;
    }

    Plan() {
        // On failure ready_ stays false and the tables stay empty.
        if (!collection_.ParseFromArray(i18n::phonenumbers::metadata_get(),
                                        i18n::phonenumbers::metadata_size())) {
            return;
        }
        for (const PhoneMetadata& metadata : collection_.metadata()) {
            lazy_.push_back(std::make_unique<Lazy>());
            lazy_.back()->metadata = &metadata;
            if (metadata.id() == "001")
                nonGeographic_[metadata.country_code()] = lazy_.back().get();
            else
                byRegion_[metadata.id()] = lazy_.back().get();
        }
        ready_ = true;
    }

    bool ready_ = false;
    PhoneMetadataCollection collection_;
    std::vector<std::unique_ptr<Lazy>> lazy_;
    std::unordered_map<std::string, Lazy*> byRegion_;
    std::unordered_map<int, Lazy*> nonGeographic_;
    // Indexed by the country code itself, so slot 0 is not used. Mutable because the const method
    // Regions fills the entries on demand.
    mutable std::array<Code, kMaxCountryCode + 1> codes_;
};

bool Parse(const PhoneInput& input, const std::string& region, PhoneNumber& number) {
    // The "+" makes the library read a country code from the digits; without it `region` decides
    // how they are read.
    std::string text = (input.international ? "+" : "") + input.digits;
    return Util().Parse(text, region, &number) == PhoneNumberUtil::NO_PARSING_ERROR;
}

}  // namespace

// Asks the library about one number. The place is returned with `placed` still false when the
// number does not parse, is not valid, or cannot be lined up with the input's digits.
NumberPlace AskLibrary(const PhoneInput& input, const std::string& region) {
    NumberPlace place;
    PhoneNumber number;
    if (!Parse(input, region, number) || !Util().IsValidNumber(number)) return place;
    std::string national;
    Util().GetNationalSignificantNumber(number, &national);
    const std::string& digits = input.digits;
    // The results are counted in input digits, so the national number must be the tail of the
    // input exactly as given. Otherwise the positions below would point at the wrong digits.
    if (national.empty() || national.size() > digits.size() ||
        digits.compare(digits.size() - national.size(), national.size(), national) != 0) {
        return place;
    }
    std::size_t before = digits.size() - national.size();
    std::size_t ndc = static_cast<std::size_t>(Util().GetLengthOfNationalDestinationCode(number));
    place.placed = true;
    // Everything before the national number is kept along with the destination code. With 11
    // digits of input, a national number of 10 and a code of 3, `before` is 1 and 4 digits are
    // kept.
    place.keptDigits = before + ndc;
    place.kept = KeptText(static_cast<int>(number.country_code()), national, ndc);
    std::string formatted;
    Util().Format(number, PhoneNumberUtil::INTERNATIONAL, &formatted);
    // The international format starts with the country code, so its length is passed along to tell
    // its digits from those of the national number.
    place.groupBreak = GroupsOfWritten(formatted, std::to_string(number.country_code()).size(),
                                       before, digits.size());
    return place;
}

// Nothing here means that the rules gave no answer, and PlaceNumber then falls back to AskLibrary.
std::optional<NumberPlace> PlaceFromPlan(const PhoneInput& input, const std::string& region) {
    const Plan& plan = Plan::Get();
    if (!plan.ready()) return std::nullopt;
    return PlaceByRules(plan, input, region);
}

const NumberRuleBook* LibraryRules() {
    const Plan& plan = Plan::Get();
    // The pointer is to the static plan, so the caller does not own it.
    return plan.ready() ? &plan : nullptr;
}

}  // namespace phonewords
