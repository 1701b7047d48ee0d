#pragma once

#include <string>

// One player of a PGN source with the information the converter gets about
// him in a player line. Key is the name as the PGN file writes it (its own
// encoding, so that it matches the file's tags); the other texts are UTF-8,
// as typed in the player dialog.
class Player {
public:
    const std::string& Key() const { return key_; }
    void SetKey(const std::string& v) { key_ = v; }
    bool InBase() const { return inBase_; }
    void SetInBase(bool v) { inBase_ = v; }
    const std::string& PerformanceElo() const { return performanceElo_; }
    void SetPerformanceElo(const std::string& v) { performanceElo_ = v; }
    const std::string& CountryName() const { return countryName_; }
    void SetCountryName(const std::string& v) { countryName_ = v; }
    const std::string& CountryCode() const { return countryCode_; }
    void SetCountryCode(const std::string& v) { countryCode_ = v; }
    const std::string& Elo() const { return elo_; }
    void SetElo(const std::string& v) { elo_ = v; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& v) { title_ = v; }

private:
    std::string key_;
    bool inBase_ = false;
    std::string performanceElo_;
    std::string countryName_;
    std::string countryCode_;
    std::string elo_;
    std::string title_;
};
