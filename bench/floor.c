/* The floor of a decode: the file traffic alone. Writes every letter
 * combination of NUMBER to a file, one per line with CR LF line ends, through
 * stdio; reads it back line by line; removes it. Prints the line count.
 *
 * usage: floor NUMBER [FILE]   (FILE defaults to combos.dat)
 */
#include <stdio.h>
#include <string.h>

static const char* Group(char key) {
    static const char* const groups[] = {"abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz"};
    return key >= '2' && key <= '9' ? groups[key - '2'] : "";
}

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || strlen(argv[1]) > 10) {
        fprintf(stderr, "usage: floor NUMBER [FILE]\n");
        return 2;
    }
    const char* number = argv[1];
    const char* name = argc == 3 ? argv[2] : "combos.dat";
    size_t length = strlen(number);
    const char* groups[10];
    size_t at[10] = {0};
    char line[16];
    int any = length > 0;
    for (size_t k = 0; k < length; ++k) {
        groups[k] = Group(number[k]);
        if (!*groups[k]) any = 0;
    }

    FILE* out = fopen(name, "wb");
    if (!out) {
        perror(name);
        return 1;
    }
    if (any) {
        for (size_t k = 0; k < length; ++k) line[k] = groups[k][0];
        line[length] = '\r';
        line[length + 1] = '\n';
        line[length + 2] = '\0';
        for (;;) {
            if (fputs(line, out) == EOF) {
                perror(name);
                return 1;
            }
            size_t k = length;
            while (k > 0) {
                --k;
                if (groups[k][++at[k]] != '\0') {
                    line[k] = groups[k][at[k]];
                    break;
                }
                at[k] = 0;
                line[k] = groups[k][0];
                if (k == 0) goto written;
            }
        }
    }
written:
    if (fclose(out) != 0) {
        perror(name);
        return 1;
    }

    FILE* in = fopen(name, "rb");
    if (!in) {
        perror(name);
        return 1;
    }
    char buffer[64];
    unsigned long lines = 0;
    while (fgets(buffer, sizeof buffer, in)) ++lines;
    if (ferror(in) || fclose(in) != 0 || remove(name) != 0) {
        perror(name);
        return 1;
    }
    printf("%lu\n", lines);
    return 0;
}
