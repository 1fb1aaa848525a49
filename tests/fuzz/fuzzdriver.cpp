// A small stand-in for libFuzzer, linked into every fuzz target in the
// normal test suite: it replays the seed corpus, then feeds mutated seeds to
// the target for a few seconds. The sanitizers turn any fault into a failed
// test; the input that caused it is written out first, so that it can be
// replayed (give the file as an argument) and kept in the corpus.
//
// Arguments: corpus folders or files, then optionally -seconds=N (default
// 3), -seed=N (default 1, or KUVO_FUZZ_SEED) and -max_len=N (default 65536).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <csignal>

#if defined(__SANITIZE_ADDRESS__)
#define KUVO_FUZZ_DEATH_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KUVO_FUZZ_DEATH_CALLBACK 1
#endif
#endif
#ifdef KUVO_FUZZ_DEATH_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

using Input = std::vector<uint8_t>;

const Input *currentInput = nullptr;
std::string crashFile = "fuzz-crash-input";

void writeInput(const std::string &path, const Input &input)
{
    if (FILE *file = std::fopen(path.c_str(), "wb")) {
        if (!input.empty())
            std::fwrite(input.data(), 1, input.size(), file);
        std::fclose(file);
    }
}

void saveCurrentInput()
{
    if (currentInput) {
        writeInput(crashFile, *currentInput);
        std::fprintf(stderr, "fuzz driver: the failing input is in %s\n", crashFile.c_str());
    }
}

// A target that finds a broken promise aborts; the sanitizers report
// their own faults through the death callback.
void abortHandler(int signalNumber)
{
    saveCurrentInput();
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

bool readFile(const std::string &path, Input *out)
{
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    out->clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out->insert(out->end(), buffer, buffer + n);
    std::fclose(file);
    return true;
}

void collect(const std::string &path, std::vector<Input> *corpus)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return;
    if (!S_ISDIR(info.st_mode)) {
        Input input;
        if (readFile(path, &input))
            corpus->push_back(input);
        return;
    }
    DIR *dir = opendir(path.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    while (dirent *entry = readdir(dir))
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end()); // the same order on every system
    for (const std::string &name : names)
        collect(path + "/" + name, corpus);
}

// Byte-level mutations in the manner of libFuzzer's, plus a few that swap
// numbers for values at the edges, which reach the readers' range checks.
class Mutator
{
public:
    Mutator(unsigned seed, const std::vector<Input> &corpus) : random(seed), corpus(corpus) {}

    Input mutate(Input input, size_t maxLength)
    {
        const int steps = 1 + pick(5);
        for (int i = 0; i < steps; ++i)
            step(input);
        if (input.size() > maxLength)
            input.resize(maxLength);
        return input;
    }

    int pick(int n) { return int(random() % unsigned(n)); }

private:
    void step(Input &input)
    {
        const size_t size = input.size();
        switch (pick(size == 0 ? 1 : 8)) {
        case 0: { // insert interesting bytes
            static const char *tokens[] = {"<",  ">",     "/>",   "\"",         "=",          "0",
                                           "-1", "1e38",  "nan",  "4294967296", "2147483647", "yes",
                                           "no", "&amp;", "<!--", "\n",         " x=\"\""};
            const char *token = tokens[pick(int(sizeof tokens / sizeof *tokens))];
            input.insert(input.begin() + (size ? pick(int(size) + 1) : 0), token, token + std::strlen(token));
            break;
        }
        case 1: // flip a bit
            input[size_t(pick(int(size)))] ^= uint8_t(1u << pick(8));
            break;
        case 2: // a random byte
            input[size_t(pick(int(size)))] = uint8_t(pick(256));
            break;
        case 3: { // erase a range
            const size_t from = size_t(pick(int(size)));
            const size_t length = std::min(size - from, size_t(1 + pick(64)));
            input.erase(input.begin() + long(from), input.begin() + long(from + length));
            break;
        }
        case 4: { // repeat a range
            const size_t from = size_t(pick(int(size)));
            const size_t length = std::min(size - from, size_t(1 + pick(256)));
            const Input copy(input.begin() + long(from), input.begin() + long(from + length));
            input.insert(input.begin() + long(pick(int(size) + 1)), copy.begin(), copy.end());
            break;
        }
        case 5: { // splice in a piece of another seed
            const Input &other = corpus[size_t(pick(int(corpus.size())))];
            if (other.empty())
                break;
            const size_t from = size_t(pick(int(other.size())));
            const size_t length = std::min(other.size() - from, size_t(1 + pick(512)));
            input.insert(input.begin() + long(pick(int(size) + 1)), other.begin() + long(from),
                         other.begin() + long(from + length));
            break;
        }
        case 6: { // replace a number by an edge value
            static const char *numbers[] = {"0",
                                            "-1",
                                            "1",
                                            "128",
                                            "255",
                                            "99999",
                                            "2147483648",
                                            "-2147483649",
                                            "18446744073709551616",
                                            "1e38",
                                            "-1e-300",
                                            "inf",
                                            "nan",
                                            "",
                                            "+"};
            size_t at = size_t(pick(int(size)));
            while (at < size && (input[at] < '0' || input[at] > '9'))
                ++at;
            size_t end = at;
            while (end < size && input[end] >= '0' && input[end] <= '9')
                ++end;
            if (at == size)
                break;
            const char *number = numbers[pick(int(sizeof numbers / sizeof *numbers))];
            input.erase(input.begin() + long(at), input.begin() + long(end));
            input.insert(input.begin() + long(at), number, number + std::strlen(number));
            break;
        }
        default: { // swap two bytes
            std::swap(input[size_t(pick(int(size)))], input[size_t(pick(int(size)))]);
            break;
        }
        }
    }

    std::mt19937 random;
    const std::vector<Input> &corpus;
};

void run(const Input &input)
{
    // Written before the run: not every sanitizer report reaches the death
    // callback.
    writeInput(crashFile, input);
    currentInput = &input;
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
    currentInput = nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    double seconds = 3;
    unsigned seed = 1;
    size_t maxLength = 65536;
    if (const char *fromEnvironment = std::getenv("KUVO_FUZZ_SEED"))
        seed = unsigned(std::strtoul(fromEnvironment, nullptr, 10));
    std::vector<Input> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("-seconds=", 0) == 0)
            seconds = std::atof(argument.c_str() + 9);
        else if (argument.rfind("-seed=", 0) == 0)
            seed = unsigned(std::strtoul(argument.c_str() + 6, nullptr, 10));
        else if (argument.rfind("-max_len=", 0) == 0)
            maxLength = size_t(std::strtoul(argument.c_str() + 9, nullptr, 10));
        else if (argument.rfind("-crash_file=", 0) == 0)
            crashFile = argument.substr(12);
        else
            collect(argument, &corpus);
    }
#ifdef KUVO_FUZZ_DEATH_CALLBACK
    __sanitizer_set_death_callback(saveCurrentInput);
#endif
    std::signal(SIGABRT, abortHandler);
    if (corpus.empty())
        corpus.push_back(Input());

    for (const Input &input : corpus)
        run(input);

    Mutator mutator(seed, corpus);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        const Input input = mutator.mutate(corpus[size_t(mutator.pick(int(corpus.size())))], maxLength);
        run(input);
        ++runs;
    }
    std::printf("fuzz driver: %zu seeds replayed, %ld mutated inputs run (seed %u), no fault\n",
                corpus.size(), runs, seed);
    std::remove(crashFile.c_str());
    return 0;
}
