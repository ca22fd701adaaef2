/* Times two commands side by side: runs them alternately, RUNS times each, in the current
 * folder, and prints the median time of each and the median of the pairwise ratios A / B.
 *
 * Usage: time_ratio RUNS COMMAND_A [ARGS...] -- COMMAND_B [ARGS...] */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>

extern char **environ;

static double Run(char **argv) {
  struct timespec start, end;
  pid_t child;
  int status;
  clock_gettime(CLOCK_MONOTONIC, &start);
  posix_spawn_file_actions_t quiet; /* what the commands print is not the point */
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  if (posix_spawnp(&child, argv[0], &quiet, NULL, argv, environ) != 0) {
    perror(argv[0]);
    exit(2);
  }
  waitpid(child, &status, 0);
  posix_spawn_file_actions_destroy(&quiet);
  clock_gettime(CLOCK_MONOTONIC, &end);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "%s failed\n", argv[0]);
    exit(2);
  }
  return (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) * 1e-9;
}

static int Compare(const void *a, const void *b) {
  const double x = *(const double *)a, y = *(const double *)b;
  return (x > y) - (x < y);
}

static double Median(double *values, int count) {
  qsort(values, (size_t)count, sizeof *values, Compare);
  return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char **argv) {
  if (argc < 5) return 2;
  const int runs = atoi(argv[1]);
  char **a = argv + 2;
  char **b = a;
  while (*b && strcmp(*b, "--") != 0) ++b;
  if (!*b) return 2;
  *b++ = NULL;
  double *ta = malloc(sizeof(double) * (size_t)runs), *tb = malloc(sizeof(double) * (size_t)runs),
         *ratio = malloc(sizeof(double) * (size_t)runs);
  Run(a); /* warm the page cache and the loader for both */
  Run(b);
  for (int i = 0; i < runs; ++i) {
    ta[i] = Run(a);
    tb[i] = Run(b);
    ratio[i] = ta[i] / tb[i];
  }
  printf("%.3f ms vs %.3f ms, ratio %.2f\n", Median(ta, runs) * 1e3, Median(tb, runs) * 1e3,
         Median(ratio, runs));
  return 0;
}
