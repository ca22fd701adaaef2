/* Times two commands side by side: runs them alternately, RUNS times each, in the current
 * folder, and prints the median time of each and the median of the pairwise ratios A / B,
 * of the time that passed and of the processor time (user and system) the command used:
 * on a machine busy with other work, the second moves less.
 *
 * With --limit, exits 1 when the median ratio of the processor time is over LIMIT: that
 * figure is the one a busy machine stretches alike for both commands, so only it may fail.
 *
 * Usage: time_ratio [--limit LIMIT] RUNS COMMAND_A [ARGS...] -- COMMAND_B [ARGS...] */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char **environ;

struct Times {
  double wall, cpu;
};

static double Seconds(struct timeval t) { return (double)t.tv_sec + (double)t.tv_usec * 1e-6; }

static struct Times Run(char **argv) {
  struct timespec start, end;
  struct rusage usage;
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
  wait4(child, &status, 0, &usage);
  posix_spawn_file_actions_destroy(&quiet);
  clock_gettime(CLOCK_MONOTONIC, &end);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "%s failed\n", argv[0]);
    exit(2);
  }
  struct Times times = {
      (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) * 1e-9,
      Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
  return times;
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
  double limit = 0;
  if (argc > 2 && strcmp(argv[1], "--limit") == 0) {
    limit = atof(argv[2]);
    argv += 2;
    argc -= 2;
  }
  if (argc < 5) return 2;
  const int runs = atoi(argv[1]);
  char **a = argv + 2;
  char **b = a;
  while (*b && strcmp(*b, "--") != 0) ++b;
  if (!*b) return 2;
  *b++ = NULL;
  const size_t size = sizeof(double) * (size_t)runs;
  double *ta = malloc(size), *tb = malloc(size), *ratio = malloc(size), *ca = malloc(size),
         *cb = malloc(size), *cpu_ratio = malloc(size);
  Run(a); /* warm the page cache and the loader for both */
  Run(b);
  for (int i = 0; i < runs; ++i) {
    const struct Times x = Run(a), y = Run(b);
    ta[i] = x.wall;
    tb[i] = y.wall;
    ratio[i] = x.wall / y.wall;
    ca[i] = x.cpu;
    cb[i] = y.cpu;
    cpu_ratio[i] = y.cpu > 0 ? x.cpu / y.cpu : 1;
  }
  const double cpu = Median(cpu_ratio, runs);
  printf("%.3f ms vs %.3f ms, ratio %.2f; processor time %.3f ms vs %.3f ms, ratio %.2f\n",
         Median(ta, runs) * 1e3, Median(tb, runs) * 1e3, Median(ratio, runs),
         Median(ca, runs) * 1e3, Median(cb, runs) * 1e3, cpu);
  if (limit > 0 && cpu > limit) {
    printf("processor time ratio %.2f: over the limit of %.2f\n", cpu, limit);
    return 1;
  }
  return 0;
}
