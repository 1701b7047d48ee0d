#pragma once

#include <stdexcept>
#include <string>

// A run-time error with the description that the error box shows.
class KdError : public std::runtime_error {
public:
    explicit KdError(const std::string& description) : std::runtime_error(description) {}
};

// Shows the "Error" box with the critical icon: the description, CR LF, sentence.
void ReportError(const std::string& description, const std::string& sentence);
